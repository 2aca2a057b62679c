#pragma once
#include <tuple>

namespace com::velmor::core::nrbf {

// One member of a class as it is named in files.
template <class C, class M>
struct Field {
    const char* name;
    M C::*member;
};

template <class C, class M>
constexpr Field<C, M> MemberOf(const char* name, M C::*member) {
    return {name, member};
}

// A class takes part in object files only when it is registered by specialising ClassMap:
//
//   template <> struct nrbf::ClassMap<Progress> {
//       static constexpr const char* name = "Game.Progress";   // the class's full name in files
//       static constexpr const char* library = "Game";         // its library; "" for a system class
//       static constexpr auto members = std::make_tuple(nrbf::MemberOf("level", &Progress::level));
//   };
//
// Reading a file for T builds only T and the registered types its members name; an object of any
// other type in the file is refused.
template <class T>
struct ClassMap;

template <class T>
concept RegisteredClass = requires {
    { ClassMap<T>::name } -> std::convertible_to<const char*>;
    { ClassMap<T>::library } -> std::convertible_to<const char*>;
    ClassMap<T>::members;
};

}  // namespace com::velmor::core::nrbf
