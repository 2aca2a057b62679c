#pragma once
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace testing_support {

// Whether this process has the shared library `soname` loaded; loads nothing.
inline bool LoadedInThisProcess(const std::string& soname) {
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);  // drops only the reference NOLOAD took
    return handle != nullptr;
}

// A test of what loads when can only judge a process it has to itself (as ctest runs each);
// run among others, one of them may have loaded the library first.
inline bool OtherTestsShareThisProcess() { return testing::UnitTest::GetInstance()->test_to_run_count() > 1; }

}  // namespace testing_support
