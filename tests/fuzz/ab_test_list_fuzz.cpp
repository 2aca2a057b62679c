// libFuzzer target for the A/B test list: any text gives the well-formed tests and one error
// line for each one left out, never a crash; every test kept has a title.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/ab_test_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    for (const BrivelSDK::ABKeep& keep :
         content::ABTestList::Parse(std::string(reinterpret_cast<const char*>(data), size), errors))
        if (keep.title.empty()) std::abort();
    return 0;
}
