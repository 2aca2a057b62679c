/*
 * Converts between typed C++ values and the object graph of a Document, with the conversion chosen
 * at compile time by Codec<V>. For saving, Describe gives a member's declared type and Encode
 * turns a value into a Value, adding any object it needs to the Encoder's document. For loading,
 * Decode checks a Value against the type asked for before it fills the caller's variable, and
 * reports a mismatch through Fail. A registered class walks the member tuple of its ClassMap and
 * calls the codec of each member, so nested classes and lists recurse. One Encoder or Decoder is
 * passed through the whole walk, because it holds the ids, shared objects, error path and budget.
 */
#pragma once
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/nrbf/nrbf_class_map.h"
#include "core/nrbf/nrbf_document.h"
#include "core/nrbf/nrbf_reader.h"
#include "core/saved_data/date_time.h"

namespace com::velmor::core::nrbf {

// Builds a document from typed values.
class Encoder {
public:
    Document document;
    std::int32_t NewId() { return nextId_++; }
    std::int32_t Library(const std::string& name);
    Value String(std::string text);
    // The class's member list, made once per class name.
    std::size_t ClassIndex(const std::string& name, const std::string& library, std::vector<std::string> memberNames,
                           std::vector<MemberType> memberTypes);
    // Objects already written, so a second reference to one becomes a reference, not a copy.
    std::unordered_map<const void*, std::int32_t> shared;

private:
    // Ids start at 1, the default Document::rootId, so a class object or list encoded first takes
    // the root's id.
    std::int32_t nextId_ = 1;
    std::unordered_map<std::string, std::int32_t> libraries_;
    std::unordered_map<std::string, std::size_t> classes_;
};

// Turns a document into typed values, building only the types the caller asked for.
class Decoder {
public:
    // Keeps a reference to the document but copies the limits, so the document must outlive the
    // decoder.
    Decoder(const Document& document, const ReaderLimits& limits) : document_(document), limits_(limits) {}

    const Document& document() const { return document_; }
    // At the offset of the object being built, or of `at` when the fault lies in that object.
    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void Fail(const std::string& message, const GraphObject& at) const;
    // The object `value` refers to; a fault when it is null and `nullable` is false.
    const GraphObject* Target(const Value& value, bool nullable, const char* expected);

    // Counts what is built; past the limits the file is refused.
    void Charge(std::size_t values, std::size_t bytes);

    // Entered for each class object being built: refuses cycles and runaway depth.
    class Visit {
    public:
        Visit(Decoder& d, const GraphObject& object);
        ~Visit();
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;

    private:
        Decoder& d_;
        std::int32_t id_;
        std::size_t previousOffset_;
    };

    // A member's name joins the path that error messages show.
    class Step {
    public:
        // The old length is taken before the name is appended, and the destructor cuts the path
        // back to it. For example "root", length 4, becomes "root.level" and then "root" again.
        // Steps must therefore end in the reverse order of their making, which block scope gives.
        Step(Decoder& d, std::string_view name) : d_(d), size_(d.path_.size()) { d.path_ += "." + std::string(name); }
        ~Step() { d_.path_.resize(size_); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        Decoder& d_;
        std::size_t size_;
    };

    // The pointer has lost its type, so the type it was made with is kept beside it and must be
    // compared before any cast back.
    struct SharedEntry {
        std::shared_ptr<void> object;
        std::type_index type;
    };
    // Objects already built for shared_ptr members, by their id in the document. Two members that
    // refer to the same id thus receive the same object.
    std::unordered_map<std::int32_t, SharedEntry> shared;

private:
    const Document& document_;
    ReaderLimits limits_;
    std::string path_ = "root";
    std::size_t offset_ = 0;
    std::size_t builtValues_ = 0, builtBytes_ = 0;
    std::unordered_set<std::int32_t> active_;
};

// The simple name of a library ("Game" of "Game, Version=1.0.0.0, ...").
std::string_view LibrarySimpleName(std::string_view library);
std::string DescribeClass(const Document& document, const ClassInfo& info);

// Left undefined, so a member whose type has no specialisation below stops the build instead of
// being saved wrongly.
template <class V>
struct Codec;

template <class V>
concept Encodable = requires(Encoder& e, const V& v) {
    { Codec<V>::Describe(e) } -> std::same_as<MemberType>;
    { Codec<V>::Encode(e, v) } -> std::same_as<Value>;
};

// --- primitives ---

template <class V>
constexpr PrimitiveType PrimitiveOf() {
    // Types are matched exactly and Null stands for "not a primitive". An enum or a char therefore
    // gets no primitive codec.
    if constexpr (std::is_same_v<V, bool>) return PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<V, std::uint8_t>) return PrimitiveType::Byte;
    else if constexpr (std::is_same_v<V, std::int8_t>) return PrimitiveType::SByte;
    else if constexpr (std::is_same_v<V, std::int16_t>) return PrimitiveType::Int16;
    else if constexpr (std::is_same_v<V, std::uint16_t>) return PrimitiveType::UInt16;
    else if constexpr (std::is_same_v<V, std::int32_t>) return PrimitiveType::Int32;
    else if constexpr (std::is_same_v<V, std::uint32_t>) return PrimitiveType::UInt32;
    else if constexpr (std::is_same_v<V, std::int64_t>) return PrimitiveType::Int64;
    else if constexpr (std::is_same_v<V, std::uint64_t>) return PrimitiveType::UInt64;
    else if constexpr (std::is_same_v<V, float>) return PrimitiveType::Single;
    else if constexpr (std::is_same_v<V, double>) return PrimitiveType::Double;
    else if constexpr (std::is_same_v<V, DateTime>) return PrimitiveType::DateTime;
    else return PrimitiveType::Null;
}

template <class V>
concept PrimitiveValue = PrimitiveOf<V>() != PrimitiveType::Null;

template <PrimitiveValue V>
struct Codec<V> {
    static constexpr PrimitiveType type = PrimitiveOf<V>();
    static MemberType Describe(Encoder&) { return {BinaryType::Primitive, type, {}, 0}; }
    // A date is packed into one word: ticks in the low 62 bits, kind in the top two. With ticks 5
    // and a kind of value 1 the word is (1 << 62) | 5. Ticks must be non-negative and below 2^62,
    // or they would run into the kind.
    static Value Encode(Encoder&, const V& v) {
        if constexpr (std::is_same_v<V, DateTime>)
            return Value::Unsigned(type, static_cast<std::uint64_t>(v.ticks) |
                                             (static_cast<std::uint64_t>(v.kind) << 62));
        else if constexpr (std::is_floating_point_v<V>) return Value::Real(type, v);
        else if constexpr (std::is_signed_v<V>) return Value::Signed(type, v);
        else return Value::Unsigned(type, v);
    }
    // The stored type must be exactly the member's type, with no widening: an Int32 in the file is
    // refused for an int64_t member. Changing a member's type therefore makes files that hold the
    // old type fail to load.
    static void Decode(Decoder& d, const Value& v, V& out) {
        if (v.kind != Value::Kind::Primitive || v.type != type)
            d.Fail(std::string("holds ") + (v.kind == Value::Kind::Primitive ? PrimitiveTypeName(v.type)
                                            : v.kind == Value::Kind::Null ? "null" : "an object") +
                   ", expected " + PrimitiveTypeName(type));
        if constexpr (std::is_same_v<V, DateTime>) {
            // The mask leaves ticks non-negative, so only the upper bound needs a check. The two
            // kind bits can give 0 to 3, and 3 is refused.
            out.ticks = static_cast<std::int64_t>(v.u & ((1ull << 62) - 1));
            out.kind = static_cast<DateTime::Kind>(v.u >> 62);
            if (out.ticks > DateTime::MaxTicks || static_cast<int>(out.kind) > 2) d.Fail("holds an invalid date");
        } else if constexpr (std::is_same_v<V, bool>) {
            out = v.i != 0;
        } else if constexpr (std::is_floating_point_v<V>) {
            // A float was widened to double when stored, so narrowing it back gives the same
            // number.
            out = static_cast<V>(v.d);
        } else if constexpr (std::is_signed_v<V>) {
            out = static_cast<V>(v.i);
        } else {
            out = static_cast<V>(v.u);
        }
    }
};

// --- texts ---

inline const std::string* StringTarget(Decoder& d, const Value& v, bool nullable) {
    // The result points into the document, so callers copy the text. Each read is charged, even of
    // the same string: three members that refer to one text of 100 bytes cost 3 values and 300
    // bytes.
    const GraphObject* o = d.Target(v, nullable, "a string");
    if (!o) return nullptr;
    auto* s = std::get_if<StringObject>(&o->body);
    if (!s) d.Fail("refers to object " + std::to_string(o->id) + ", which is not a string", *o);
    d.Charge(1, s->value.size());
    return &s->value;
}

// A null text reads as empty, since std::string has no null.
template <>
struct Codec<std::string> {
    static MemberType Describe(Encoder&) { return {BinaryType::String, PrimitiveType::Null, {}, 0}; }
    static Value Encode(Encoder& e, const std::string& v) { return e.String(v); }
    // Null and empty become the same here, so a null text that is loaded and saved again is
    // written as a string. Use the optional form below where the difference matters.
    static void Decode(Decoder& d, const Value& v, std::string& out) {
        const std::string* s = StringTarget(d, v, true);
        out = s ? *s : std::string();
    }
};

template <>
struct Codec<std::optional<std::string>> {
    static MemberType Describe(Encoder&) { return {BinaryType::String, PrimitiveType::Null, {}, 0}; }
    static Value Encode(Encoder& e, const std::optional<std::string>& v) { return v ? e.String(*v) : Value::Null(); }
    static void Decode(Decoder& d, const Value& v, std::optional<std::string>& out) {
        const std::string* s = StringTarget(d, v, true);
        // Keeps a null apart from an empty text, in both directions.
        out = s ? std::optional<std::string>(*s) : std::nullopt;
    }
};

template <class V>
concept TextValue = std::is_same_v<V, std::string> || std::is_same_v<V, std::optional<std::string>>;

// --- registered classes, by value or shared ---

template <RegisteredClass U>
struct ClassCodec {
    static const char* Library() { return ClassMap<U>::library; }
    static bool System() { return Library()[0] == '\0'; }

    static MemberType Describe(Encoder& e, const std::string& suffix = "") {
        if (System()) return {BinaryType::SystemClass, PrimitiveType::Null, ClassMap<U>::name + suffix, 0};
        return {BinaryType::Class, PrimitiveType::Null, ClassMap<U>::name + suffix, e.Library(Library())};
    }

    // The caller supplies the id, so the shared_ptr codec can record it before any member is
    // encoded.
    static void EncodeAs(Encoder& e, const U& u, std::int32_t id) {
        std::vector<std::string> names;
        std::vector<MemberType> types;
        // A fold over the comma operator runs left to right, so names and types come out in
        // ClassMap order. The member values below are pushed by the same walk; the three lists
        // must line up, since decoding finds a value by the index of its name.
        std::apply([&](const auto&... f) { ((names.emplace_back(f.name), types.push_back(DescribeMember(e, f))), ...); },
                   ClassMap<U>::members);
        GraphObject object;
        object.id = id;
        ClassObject body;
        body.classIndex = e.ClassIndex(ClassMap<U>::name, System() ? "" : Library(), std::move(names), std::move(types));
        // Encoding a member may add further objects to the document, so this object is added only
        // after those it contains.
        std::apply([&](const auto&... f) { (body.members.push_back(EncodeMember(e, u, f)), ...); },
                   ClassMap<U>::members);
        object.body = std::move(body);
        e.document.Add(std::move(object));
    }

    // A class held by value gets a new object on every call, so equal values are written
    // separately and never share an id.
    static Value Encode(Encoder& e, const U& u) {
        std::int32_t id = e.NewId();
        EncodeAs(e, u, id);
        return Value::Reference(id);
    }

    // Body kind, class name and library are all checked before a member is read. Fail does not
    // return, so the code after each check can rely on it.
    static void DecodeFrom(Decoder& d, const GraphObject& object, U& out) {
        const auto* body = std::get_if<ClassObject>(&object.body);
        const Document& doc = d.document();
        if (!body)
            d.Fail("refers to object " + std::to_string(object.id) + ", which is not a " + ClassMap<U>::name, object);
        const ClassInfo& info = doc.ClassOf(*body);
        bool sameLibrary = System() ? info.libraryId == -1
                                    : LibrarySimpleName(doc.LibraryOf(info)) == LibrarySimpleName(Library());
        if (info.name != ClassMap<U>::name || !sameLibrary)
            d.Fail("refers to object " + std::to_string(object.id) + " of type " + DescribeClass(doc, info) +
                   ", a type not registered here (expected " + ClassMap<U>::name + ")",
                   object);
        // Must stay in scope until the last member is decoded, since nested objects are checked
        // against those still being built.
        Decoder::Visit visit(d, object);
        d.Charge(body->members.size(), sizeof(U));
        // Walks the registered members, not the file's, so a member that exists only in the file
        // is ignored and the file's member order does not matter.
        std::apply([&](const auto&... f) { (DecodeMember(d, info, *body, out, f), ...); }, ClassMap<U>::members);
    }

    // With nullable false Target fails on a null, so the dereference has an object. A class held
    // by value has no way to show a null.
    static void Decode(Decoder& d, const Value& v, U& out) { DecodeFrom(d, *d.Target(v, false, ClassMap<U>::name), out); }

private:
    template <class M>
    static MemberType DescribeMember(Encoder& e, const Field<U, M>&) {
        // Needs no value, so a member that holds a null pointer still gets its declared type.
        return Codec<M>::Describe(e);
    }
    template <class M>
    static Value EncodeMember(Encoder& e, const U& u, const Field<U, M>& f) {
        return Codec<M>::Encode(e, u.*(f.member));
    }
    // A member the file lacks keeps its default, so files of an older layout still load.
    template <class M>
    static void DecodeMember(Decoder& d, const ClassInfo& info, const ClassObject& body, U& out, const Field<U, M>& f) {
        // Searches by name, and the index found is also the index of the value, because
        // ClassObject::members follows the order of memberNames.
        for (std::size_t i = 0; i < info.memberNames.size(); ++i) {
            if (info.memberNames[i] != f.name) continue;
            // Lives through the Decode call, so that a fault inside the member is reported under
            // its name.
            Decoder::Step step(d, f.name);
            Codec<M>::Decode(d, body.members[i], out.*(f.member));
            return;
        }
    }
};

template <RegisteredClass U>
struct Codec<U> : ClassCodec<U> {};

template <RegisteredClass U>
struct Codec<std::shared_ptr<U>> {
    static MemberType Describe(Encoder& e) { return ClassCodec<U>::Describe(e); }
    static Value Encode(Encoder& e, const std::shared_ptr<U>& p) {
        if (!p) return Value::Null();
        // Objects are recognised by address. They must stay alive until encoding ends, or a new
        // object at a reused address would be taken for the old one.
        auto it = e.shared.find(p.get());
        if (it != e.shared.end()) return Value::Reference(it->second);
        std::int32_t id = e.NewId();
        e.shared.emplace(p.get(), id);  // before the members, so a loop back becomes a reference
        ClassCodec<U>::EncodeAs(e, *p, id);
        return Value::Reference(id);
    }
    static void Decode(Decoder& d, const Value& v, std::shared_ptr<U>& out) {
        const GraphObject* o = d.Target(v, true, ClassMap<U>::name);
        if (!o) {
            out.reset();
            return;
        }
        auto it = d.shared.find(o->id);
        if (it != d.shared.end()) {
            // The cast below is unchecked, so an object that was built as one class must not be
            // handed out as another.
            if (it->second.type != std::type_index(typeid(U)))
                d.Fail("refers to object " + std::to_string(o->id) + " as a " + ClassMap<U>::name +
                       ", which another member reads as a different type",
                       *o);
            out = std::static_pointer_cast<U>(it->second.object);
            return;
        }
        auto made = std::make_shared<U>();
        ClassCodec<U>::DecodeFrom(d, *o, *made);
        // Recorded only once complete. A loop back to this object during the build is not found
        // here, so it goes on to DecodeFrom, where Visit refuses it.
        d.shared.insert_or_assign(o->id, Decoder::SharedEntry{made, std::type_index(typeid(U))});
        out = std::move(made);
    }
};

// --- arrays ---

template <class T>
inline constexpr bool kIsList = false;
template <class T, class A>
inline constexpr bool kIsList<std::vector<T, A>> = true;

// A list of lists is not encodable: .NET declares such a member as a jagged array
// (System.Int32[][]), which this codec does not write, so it would save and never load. Wrap
// the inner list in a class of its own.
template <class E>
    requires Encodable<E> && (!kIsList<E>)
struct Codec<std::vector<E>> {
    // The type named inside the array object, as opposed to Describe, which gives the type of the
    // member that holds the array. For std::vector<std::int32_t> this is Primitive with Int32 and
    // Describe gives PrimitiveArray with Int32. For a class "Game.Item" the names are "Game.Item"
    // and "Game.Item[]".
    static MemberType ElementType(Encoder& e) {
        if constexpr (PrimitiveValue<E>) return Codec<E>::Describe(e);
        else if constexpr (TextValue<E>) return {BinaryType::String, PrimitiveType::Null, {}, 0};
        else return Codec<E>::Describe(e);
    }
    static MemberType Describe(Encoder& e) {
        if constexpr (PrimitiveValue<E>) return {BinaryType::PrimitiveArray, PrimitiveOf<E>(), {}, 0};
        else if constexpr (TextValue<E>) return {BinaryType::StringArray, PrimitiveType::Null, {}, 0};
        else {
            MemberType t = Codec<E>::Describe(e);
            t.className += "[]";
            return t;
        }
    }
    // Makes a new array object on each call. The length is stored in 32 bits, so a list may hold
    // at most 2^31-1 elements.
    static Value Encode(Encoder& e, const std::vector<E>& v) {
        GraphObject object;
        object.id = e.NewId();
        ArrayObject array;
        array.lengths = {static_cast<std::int32_t>(v.size())};
        array.elementType = ElementType(e);
        array.elements.reserve(v.size());
        for (const E& x : v) array.elements.push_back(Codec<E>::Encode(e, x));
        object.body = std::move(array);
        return Value::Reference(e.document.Add(std::move(object)));
    }
    // A null array reads as empty.
    static void Decode(Decoder& d, const Value& v, std::vector<E>& out) {
        // Cleared before the null check, so a null array also removes default elements. A member
        // missing from the file never gets here and keeps them.
        out.clear();
        const GraphObject* o = d.Target(v, true, "an array");
        if (!o) return;
        const auto* array = std::get_if<ArrayObject>(&o->body);
        if (!array || array->lengths.size() != 1 || !array->lowerBounds.empty())
            d.Fail("refers to object " + std::to_string(o->id) + ", which is not a one-dimensional array", *o);
        // Object is accepted for texts and classes because an untyped array says nothing about its
        // elements; each one is still checked by its own codec below. Primitives need the exact
        // element type.
        const BinaryType element = array->elementType.binaryType;
        bool fits;
        if constexpr (PrimitiveValue<E>)
            fits = element == BinaryType::Primitive && array->elementType.primitive == PrimitiveOf<E>();
        else if constexpr (TextValue<E>) fits = element == BinaryType::String || element == BinaryType::Object;
        else fits = element == BinaryType::Class || element == BinaryType::SystemClass || element == BinaryType::Object;
        if (!fits) d.Fail("refers to array " + std::to_string(o->id) + " of another element type", *o);
        // Charged before the resize, so an array past the limits is refused before its memory is
        // taken. A thousand int32_t elements cost 1000 values and 4000 bytes.
        d.Charge(array->elements.size(), array->elements.size() * sizeof(E));
        out.resize(array->elements.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            Decoder::Step step(d, "[" + std::to_string(i) + "]");
            E item{};  // not into out[i]: a vector<bool> element is no bool&
            Codec<E>::Decode(d, array->elements[i], item);
            out[i] = std::move(item);
        }
    }
};

}  // namespace com::velmor::core::nrbf
