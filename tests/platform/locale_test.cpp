/*
 * Checks how the language code and the decimal separator are derived from the process's locale
 * variables. The fixture saves those variables, a test sets exactly the ones its case needs and
 * asks the locale functions, and the saved values are put back at the end. The environment belongs
 * to the whole process, so without that later tests would see the last case's settings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/Locale.h"

namespace ww::locale {
namespace {

// Sets the locale variables of one case and puts the process's own back afterwards.
class DeviceLocale : public ::testing::Test {
  protected:
    // Saving, setting and restoring all walk this list. A variable used in a case but absent here
    // would be silently left unset.
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC",
                                                 "LANG"};
    void SetUp() override {
        for (const char* name : kVariables) {
            // Copied into a string, since getenv's pointer need not survive the setenv calls that
            // follow. A variable that was not set gets no entry, which tells TearDown to unset it.
            if (const char* value = std::getenv(name)) saved_[name] = value;
        }
        // An override left by an earlier test would hide the variables, so both are reset first.
        OverrideLanguageCode("");
        OverrideDecimalSeparator(0);
    }
    void TearDown() override {
        for (const char* name : kVariables) {
            if (auto it = saved_.find(name); it != saved_.end())
                ::setenv(name, it->second.c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    // Variables the case does not name are removed, so neither the machine's settings nor the
    // previous case leak in. An empty value is still set, which the empty LC_ALL case relies on:
    // it must be passed over in favour of LANG.
    static void Use(const std::map<std::string, std::string>& variables) {
        for (const char* name : kVariables) {
            if (auto it = variables.find(name); it != variables.end())
                ::setenv(name, it->second.c_str(), 1);
            else
                ::unsetenv(name);
        }
    }

  private:
    std::map<std::string, std::string> saved_;
};

TEST_F(DeviceLocale, LanguageCases) {
    // LANGUAGE is a list parted by colons: in ":cmn_TW:en" the empty first entry is skipped and
    // cmn gives "zh". LANGUAGE alone gives "fa", so having no locale set is not treated like C,
    // which would force "en".
    const struct {
        std::map<std::string, std::string> variables;
        const char* code;
    } cases[] = {
        {{}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "zh_TW.UTF-8"}}, "zh"},
        // Three-letter Chinese locales.
        {{{"LANG", "cmn_TW.UTF-8"}}, "zh"},
        {{{"LANG", "yue_HK"}}, "zh"},
        {{{"LANG", "hak_TW"}}, "zh"},
        {{{"LANG", "nan_TW@latin"}}, "zh"},
        {{{"LC_ALL", "lzh_TW"}}, "zh"},
        {{{"LANG", "fil_PH"}}, "fil"},
        // C and POSIX are English, whatever lies beneath them.
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LC_ALL", "POSIX"}, {"LANGUAGE", "fr"}}, "en"},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
        {{{"LC_MESSAGES", "C"}, {"LANG", "es_ES.UTF-8"}}, "en"},
        // LC_ALL over LC_MESSAGES over LANG; LANGUAGE over them all unless the locale is C.
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, "fr"},
        {{{"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, "de"},
        {{{"LC_ALL", ""}, {"LANG", "pt_BR.UTF-8"}}, "pt"},
        {{{"LANGUAGE", "ja:en"}, {"LANG", "de_DE.UTF-8"}}, "ja"},
        {{{"LANGUAGE", ":cmn_TW:en"}, {"LANG", "de_DE.UTF-8"}}, "zh"},
        {{{"LANGUAGE", "fa_IR"}}, "fa"},
    };
    for (const auto& c : cases) {
        Use(c.variables);
        std::string shown;
        for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
        EXPECT_EQ(DeviceLanguageCode(), c.code) << shown;
    }
}

TEST_F(DeviceLocale, TheDecimalSeparatorFollowsTheNumberLocale) {
    Use({{"LANG", "de_DE.UTF-8"}});
    EXPECT_EQ(DecimalSeparator(), ',');
    Use({{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}});
    EXPECT_EQ(DecimalSeparator(), '.');
    // This pair and the next swap the two regions, so code that read LANG before LC_NUMERIC would
    // fail both.
    Use({{"LC_NUMERIC", "fr_FR"}, {"LANG", "en_US"}});
    EXPECT_EQ(DecimalSeparator(), ',');
    Use({{"LC_NUMERIC", "en_GB"}, {"LANG", "fr_FR"}});
    EXPECT_EQ(DecimalSeparator(), '.');
}

}  // namespace
}  // namespace ww::locale
