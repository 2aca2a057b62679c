/*
 * Holds the part of saved values that needs no template: error lines, and reading doubles and
 * dates that are kept as text. PreferenceData::GetData calls the two readers, which parse through
 * StoredTextForms and on failure log and return a fixed value.
 */
#include "core/saved_data/preference_data.h"
#include "engine/log/log.h"

namespace com::velmor::core::detail {

void LogInvalidDataType(const std::string& valueText) {
    engine::Log::Error("Invalid DataType for Value : " + valueText);
}

void LogUnconvertibleValue(const std::string& key) {
    engine::Log::Error("Saved value under \"" + key + "\" cannot be converted to its type; its default is used");
}

// A text that parses in neither form is left in the store untouched and reads as the absent value.
double ReadStoredNumber(const std::string& key) {
    // An absent key yields "0", which parses normally, so no error is logged for it.
    std::string text = engine::PreferenceStore::GetString(key, "0");
    if (auto v = StoredTextForms::ParseNumber(text)) return *v;
    engine::Log::Error("Saved value under \"" + key + "\" is not a number: \"" + text + "\"; 0 is used");
    return 0;
}

DateTime ReadStoredDateTime(const std::string& key) {
    static const DateTime absent = *StoredTextForms::ParseDateTime("1/1/2020 00:00:00");
    // Asked first so that an absent key gives the default without an error line.
    if (!engine::PreferenceStore::HasKey(key)) return absent;
    std::string text = engine::PreferenceStore::GetString(key, "");
    if (auto v = StoredTextForms::ParseDateTime(text)) return *v;
    engine::Log::Error("Saved value under \"" + key + "\" is not a date and time: \"" + text + "\"; " +
                       StoredTextForms::FormatDateTime(absent) + " is used");
    return absent;
}

}  // namespace com::velmor::core::detail
