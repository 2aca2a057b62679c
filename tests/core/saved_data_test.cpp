/*
 * Checks values kept under string keys in the engine's preference store, and the text in which
 * doubles and dates are kept there. The SavedData tests work from both ends: they write through an
 * object and inspect the raw slot, or plant a raw slot and read it with GetData, so a changed
 * encoding fails even where a round trip would still succeed. They run on a fixture engine whose
 * captured log shows refused text and unsupported types. The StoredTextForms and DateTime tests
 * call the conversions directly and need no engine.
 */
#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <string>
#include <vector>

#include "core/saved_data/saved_data.h"
#include "core/saved_data/stored_text_forms.h"
#include "support/engine_fixture.h"

namespace {

using com::velmor::core::DateTime;
using com::velmor::core::SavedData;
using com::velmor::core::StoredTextForms;
using engine::PreferenceStore;

class SavedDataTest : public testing_support::EngineTest {};

// Only for dates that exist: the result of FromParts is dereferenced unchecked, and it is empty
// for a date such as 29 February 1900.
DateTime At(int y, int mo, int d, int h, int mi, int s) { return *DateTime::FromParts(y, mo, d, h, mi, s); }

TEST_F(SavedDataTest, AbsentKeyReceivesDefaultInItsSlotAndStoredValueOutlivesOtherDefaults) {
    SavedData<bool> flag("flag", true);
    SavedData<int> level("LEVEL_INDEX", 7);
    SavedData<float> volume("volume", 0.25f);
    // In binary doubles this sum is 0.30000000000000004. Fifteen significant digits turn it into
    // "0.3", so what is read back below is 0.3 and not the sum itself.
    SavedData<double> coins("AM_Currency_Gold", 0.1 + 0.2);
    SavedData<std::string> name("name", "Ada");
    SavedData<DateTime> when("when", At(2024, 3, 4, 17, 6, 7));

    EXPECT_EQ(PreferenceStore::GetInt("flag", -1), 1);
    EXPECT_EQ(PreferenceStore::GetInt("LEVEL_INDEX", -1), 7);
    EXPECT_EQ(PreferenceStore::GetFloat("volume", -1.f), 0.25f);
    EXPECT_EQ(PreferenceStore::GetString("AM_Currency_Gold"), "0.3");
    EXPECT_EQ(PreferenceStore::GetString("name"), "Ada");
    EXPECT_EQ(PreferenceStore::GetString("when"), "03/04/2024 17:06:07");

    // The keys now exist, so these different defaults must neither be returned nor overwrite the
    // slots.
    SavedData<bool> flag2("flag", false);
    SavedData<int> level2("LEVEL_INDEX", 99);
    SavedData<float> volume2("volume", 1.f);
    SavedData<double> coins2("AM_Currency_Gold", 50);
    SavedData<std::string> name2("name", "Bob");
    SavedData<DateTime> when2("when", At(2000, 1, 1, 0, 0, 0));
    EXPECT_TRUE(flag2.GetData());
    EXPECT_EQ(level2.GetData(), 7);
    EXPECT_EQ(volume2.GetData(), 0.25f);
    EXPECT_EQ(coins2.GetData(), 0.3);
    EXPECT_EQ(name2.GetData(), "Ada");
    EXPECT_EQ(when2.GetData(), At(2024, 3, 4, 17, 6, 7));
    EXPECT_TRUE(LinesOf(engine::LogType::Error).empty());
}

TEST_F(SavedDataTest, ListenersHearConstructionAndEverySetIncludingAnUnchangedValue) {
    // The slot is filled before the object is made, so the default 0 must lose and the listener
    // must hear 5.
    PreferenceStore::SetInt("LEVEL_INDEX", 5);
    std::vector<int> heard;
    SavedData<int> level("LEVEL_INDEX", 0, [&](int v) { heard.push_back(v); });
    ASSERT_EQ(heard, (std::vector<int>{5}));  // the stored value, before the constructor returned
    level.SetData(5);
    level.SetData(6);
    // The middle 5 comes from SetData(5), which changed nothing: listeners are told of each set,
    // not of each change.
    EXPECT_EQ(heard, (std::vector<int>{5, 5, 6}));
}

TEST_F(SavedDataTest, TwoObjectsShareTheStoredValueButKeepTheirOwnListeners) {
    std::vector<double> first, second;
    SavedData<double> a("AM_Currency_Gems", 10, [&](double v) { first.push_back(v); });
    // The constructor of a has already stored 10, so b reports 10 to its listener and drops its
    // own 99. The later set through a reaches b only when b is read, because the value is shared
    // through the store while listeners belong to one object.
    SavedData<double> b("AM_Currency_Gems", 99, [&](double v) { second.push_back(v); });
    a.SetData(42.5);
    EXPECT_EQ(b.GetData(), 42.5);
    EXPECT_EQ(first, (std::vector<double>{10, 42.5}));
    EXPECT_EQ(second, (std::vector<double>{10}));
}

TEST_F(SavedDataTest, RawSlotContentsReadAsTheEncodingSays) {
    SavedData<bool> flag("flag", false);
    // Only 1 means true. The usual C++ conversion would also take 2 and -1 as true.
    for (auto [stored, expected] : std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {0, false}, {-1, false}}) {
        PreferenceStore::SetInt("flag", stored);
        EXPECT_EQ(flag.GetData(), expected) << stored;
    }
    PreferenceStore::DeleteKey("flag");
    EXPECT_FALSE(flag.GetData());

    SavedData<double> coins("coins", 3);
    // The default 3 counted only at construction. Once the key is deleted, a read gives the fixed
    // value for an absent key: 0 here, an empty string for text, and the start of 2020 for a date.
    PreferenceStore::DeleteKey("coins");
    EXPECT_EQ(coins.GetData(), 0);
    SavedData<std::string> name("name", "x");
    PreferenceStore::DeleteKey("name");
    EXPECT_EQ(name.GetData(), "");
    SavedData<DateTime> when("when", At(2030, 5, 5, 5, 5, 5));
    PreferenceStore::DeleteKey("when");
    EXPECT_EQ(when.GetData(), At(2020, 1, 1, 0, 0, 0));
}

TEST_F(SavedDataTest, DoublesKeepFifteenSignificantDigitsAndReadEitherSeparator) {
    SavedData<double> coins("coins", 0);
    // Seventeen digits go in and fifteen are kept: the tail ...34567 is rounded to ...346, and the
    // value read back is the rounded one.
    coins.SetData(1.2345678901234567);
    EXPECT_EQ(PreferenceStore::GetString("coins"), "1.23456789012346");
    EXPECT_EQ(coins.GetData(), 1.23456789012346);

    struct Case {
        const char* stored;
        double expected;
    };
    // A lone separator of either kind is the decimal point. When both kinds appear the last one
    // is, so "1.234,5" and "1,234.5" are both 1234.5. One kind repeated can only be grouping, so
    // "1.234.567" is a whole number.
    for (const Case& c : std::vector<Case>{{"1,5", 1.5}, {"1.5", 1.5}, {"-0,25", -0.25}, {"1E+20", 1e20},
                                           {"1.234,5", 1234.5}, {"1,234.5", 1234.5}, {" 42 ", 42},
                                           {"1.234.567", 1234567}}) {
        PreferenceStore::SetString("coins", c.stored);
        EXPECT_EQ(coins.GetData(), c.expected) << c.stored;
    }
    EXPECT_TRUE(LinesOf(engine::LogType::Error).empty());
}

TEST_F(SavedDataTest, UnreadableStoredTextReadsAsAbsentValueAndIsKept) {
    SavedData<double> coins("coins", 0);
    SavedData<DateTime> when("when", At(2021, 2, 3, 4, 5, 6));
    PreferenceStore::SetString("coins", "lots");
    PreferenceStore::SetString("when", "yesterday");
    EXPECT_EQ(coins.GetData(), 0);
    EXPECT_EQ(when.GetData(), At(2020, 1, 1, 0, 0, 0));
    // A failed read must leave the slot as it was, so the original text can still be recovered.
    EXPECT_EQ(PreferenceStore::GetString("coins"), "lots");
    EXPECT_EQ(PreferenceStore::GetString("when"), "yesterday");
    auto errors = LinesOf(engine::LogType::Error);
    // One error for each of the two failed reads, in the order of the reads, each quoting the text
    // it could not use.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"lots\""), std::string::npos);
    EXPECT_NE(errors[1].find("\"yesterday\""), std::string::npos);
}

TEST_F(SavedDataTest, UnsupportedTypeWritesNothingCallsNoListenerAndReadsTheIntSlot) {
    int calls = 0;
    SavedData<long long> big("big", 7, [&](long long) { ++calls; });
    EXPECT_FALSE(PreferenceStore::HasKey("big"));
    // The constructor tries to store the default, and the refusal is logged with the value.
    EXPECT_TRUE(Logged("Invalid DataType for Value : 7"));
    EXPECT_EQ(calls, 1);  // registration still reports the current value
    big.SetData(8);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(PreferenceStore::HasKey("big"));
    // Neither the default 7 nor the 8 was stored, so the read finds an empty int slot and gives 0.
    // A number planted in that slot by other means is returned, as the 12 below shows.
    EXPECT_EQ(big.GetData(), 0);
    PreferenceStore::SetInt("big", 12);
    EXPECT_EQ(big.GetData(), 12);

    // A type that cannot be printed must still compile as a SavedData, so the message expected for
    // it has nothing after the colon.
    struct Opaque {
        int v = 3;
    };
    SavedData<Opaque> opaque("opaque", Opaque{});
    EXPECT_TRUE(Logged("Invalid DataType for Value : "));
}

TEST_F(SavedDataTest, KeysAreListedOncePerTypeAndForgottenByAFreshEngine) {
    // Two objects on one key give one entry, entries keep the order of first use, and the double's
    // key stays out of the int list.
    SavedData<int> a("LEVEL_INDEX"), b("LEVEL_INDEX"), c("INCREMENTAL_LEVEL_INDEX");
    SavedData<double> d("AM_Currency_Gold");
    EXPECT_EQ(SavedData<int>::ListOfKeys(), (std::vector<std::string>{"LEVEL_INDEX", "INCREMENTAL_LEVEL_INDEX"}));
    EXPECT_EQ(SavedData<double>::ListOfKeys(), (std::vector<std::string>{"AM_Currency_Gold"}));
    // The list empties although the objects above are still alive, so it has to follow the engine
    // and not live on as a static of the template.
    engine::Engine fresh;
    EXPECT_TRUE(SavedData<int>::ListOfKeys().empty());
}

TEST(StoredTextFormsTest, NumbersAreWrittenInTheGeneralFormWithAPoint) {
    struct Case {
        double value;
        const char* text;
    };
    // Small numbers switch to an exponent between 0.0001 and 1.5E-05, exponents have a sign and at
    // least two digits, and negative zero loses its sign.
    for (const Case& c : std::vector<Case>{{0.1 + 0.2, "0.3"},
                                           {100, "100"},
                                           {-2.5, "-2.5"},
                                           {1e20, "1E+20"},
                                           {1.5e-5, "1.5E-05"},
                                           {0.0001, "0.0001"},
                                           {123456789012345678.0, "1.23456789012346E+17"},
                                           {-0.0, "0"},
                                           {HUGE_VAL, "Infinity"}}) {
        EXPECT_EQ(StoredTextForms::FormatNumber(c.value), c.text);
        if (!std::isinf(c.value)) {
            // Compared with the text's own value, not with the number written, since rounding may
            // have changed it: 123456789012345678 comes back as 123456789012346000.
            EXPECT_EQ(StoredTextForms::ParseNumber(c.text), std::stod(c.text)) << c.text;
        }
    }
    // NaN is unequal even to itself, so a comparison with EXPECT_EQ could not pass.
    EXPECT_TRUE(std::isnan(*StoredTextForms::ParseNumber(StoredTextForms::FormatNumber(std::nan("")))));
}

// Fifteen digits round the largest doubles past the range: they used to be stored unreadable.
TEST(StoredTextFormsTest, TheLargestNumbersReadBackAndOnlyWhatLiesFurtherIsRefused) {
    const double largest = std::numeric_limits<double>::max();
    for (double value : {largest, -largest, std::nextafter(largest, 0.0), 1.7976931348623e308, 1e308}) {
        const std::string text = StoredTextForms::FormatNumber(value);
        const std::optional<double> back = StoredTextForms::ParseNumber(text);
        ASSERT_TRUE(back.has_value()) << text;
        // The quotient gives a relative error. Rounding to fifteen digits moves a value by at most
        // 5 parts in 10^15, which fits inside this bound.
        EXPECT_NEAR(*back / value, 1.0, 1e-14) << text;
    }
    // At fifteen digits this would be 1.79769313486232E+308, which is above the largest double, so
    // seventeen digits are written instead.
    EXPECT_EQ(StoredTextForms::FormatNumber(largest), "1.7976931348623157E+308");
    EXPECT_EQ(StoredTextForms::FormatNumber(1e308), "1E+308") << "the usual fifteen digits where they fit";
    // What earlier builds stored for the largest value reads as it.
    EXPECT_EQ(StoredTextForms::ParseNumber("1.79769313486232E+308"), largest);
    EXPECT_EQ(StoredTextForms::ParseNumber("-1.79769313486232E+308"), -largest);
    // The first text is one step in the fifteenth digit above the form accepted just before, so
    // the allowance covers that single rounding and nothing beyond it.
    for (const char* beyond : {"1.79769313486233E+308", "1.8E+308", "1e309"})
        EXPECT_FALSE(StoredTextForms::ParseNumber(beyond).has_value()) << beyond;
}

TEST(StoredTextFormsTest, MalformedNumbersAreRefused) {
    // Groups after a grouping separator need three digits, which rules out "1,23,4" and "1.5,000".
    // A number too large for a double, such as 1e999, is refused and not read as infinity.
    for (const char* text : {"", "abc", "1.2.3,4", "1,5,", "--1", "1e999", "12abc", "+", ",", "1,23,4", "1.5,000"})
        EXPECT_FALSE(StoredTextForms::ParseNumber(text).has_value()) << text;
}

TEST(StoredTextFormsTest, DatesReadInTheFormsCulturesWrite) {
    const DateTime expected = At(2024, 12, 31, 23, 5, 9);
    EXPECT_EQ(StoredTextForms::FormatDateTime(expected), "12/31/2024 23:05:09");
    // With slashes the month comes first unless that is impossible: 31/12 can only be day first.
    // Dotted dates are day first, dashed ones start with the year, and 11 PM becomes hour 23.
    for (const char* text : {"12/31/2024 23:05:09", "31/12/2024 23:05:09", "31.12.2024 23:05:09", "2024-12-31 23:05:09",
                             "12/31/2024 11:05:09 PM", "31.12.2024. 23:05:09"})
        EXPECT_EQ(StoredTextForms::ParseDateTime(text), expected) << text;
    EXPECT_EQ(StoredTextForms::ParseDateTime("1/1/2020 00:00:00"), At(2020, 1, 1, 0, 0, 0));
    // Both orders would be valid here, and the month wins: 3 February. A date without a time means
    // midnight.
    EXPECT_EQ(StoredTextForms::ParseDateTime("2/3/2021"), At(2021, 2, 3, 0, 0, 0));
    // "13/13" has no valid month in either order, hour 24 does not exist, and hour 13 cannot be
    // combined with PM.
    for (const char* text : {"", "13/13/2024 00:00:00", "02/30/2024 00:00:00", "12/31/2024 24:00:00", "now",
                             "12/31/2024 13:00:00 PM", "1/2 00:00"})
        EXPECT_FALSE(StoredTextForms::ParseDateTime(text).has_value()) << text;
}

TEST(DateTimeTest, PartsRoundTripAcrossLeapDaysAndTheRangeEnds) {
    // The first and last rows are the ends of the range. 2000 is a leap year because 400 divides
    // it and 1900 is not, so a wrong century rule would shift 1 March 1900 by a day.
    for (auto [y, m, d] : std::vector<std::tuple<int, int, int>>{
             {1, 1, 1}, {2000, 2, 29}, {1900, 3, 1}, {2024, 12, 31}, {9999, 12, 31}}) {
        auto t = DateTime::FromParts(y, m, d, 13, 14, 15);
        ASSERT_TRUE(t);
        auto p = t->ToParts();
        EXPECT_EQ(std::vector<int>({p.year, p.month, p.day, p.hour, p.minute, p.second}),
                  std::vector<int>({y, m, d, 13, 14, 15}));
    }
    EXPECT_FALSE(DateTime::FromParts(1900, 2, 29));
    // 2020-01-01 is 637134336000000000 ticks in the common reckoning.
    EXPECT_EQ(At(2020, 1, 1, 0, 0, 0).ticks, 637134336000000000LL);
}

}  // namespace
