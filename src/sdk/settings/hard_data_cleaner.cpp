/*
 * Calls the reset per value type, because each HardData instantiation keeps its own list of
 * claimed keys.
 */
#include "sdk/settings/hard_data_cleaner.h"

#include <string>

#include "sdk/settings/hard_data.h"

namespace BrivelSDK {

void HardDataCleaner::Clean() {
    HardData<int>::ResetAllHardData();
    HardData<float>::ResetAllHardData();
    HardData<std::string>::ResetAllHardData();
    HardData<bool>::ResetAllHardData();
}

}  // namespace BrivelSDK
