// A setting stored into a settings file reads back as it was written, whatever hand has edited the file
// before.

#include "core/context/settings.h"
#include "core_test.h"
#include "platform/files/files.h"

namespace tavelorn {
namespace {

using Settings = CoreTest;

TEST_F(Settings, AStoredSettingReadsBackFromAHandEditedFile) {
    // ESHOP is the beginning of the name ESHOPHESLO, so a search for the bare name must not stop
    // at it; the other files bring an opening tag in mixed case, duplicates, and a value framed by
    // line breaks.
    const QList<QString> files{
        "",
        "<ESHOP>1</ESHOP>",
        "<eshopheslo>staré</ESHOPHESLO>\r\n<ESHOPHESLO>jiné</ESHOPHESLO>\r\n",
        "<ESHOPHESLO>\r\nstaré\r\n</ESHOPHESLO>\n<X>1</X>\n",
        "<ESHOPHESLO>a</ESHOPHESLO><X>1</X><ESHOPHESLO>b</ESHOPHESLO>",
    };
    for (const QString& file : files) {
        writeText("nastaveni.ini", file);
        // The backslash and dollar forms would stand for captured groups in the replacement text
        // of a regular expression. The empty value is stored into the file that the first value
        // has already rewritten.
        for (const QString value : {"nové \\1 $1 heslo", ""}) {
            storeSetting("nastaveni.ini", "ESHOPHESLO", value);
            EXPECT_EQ(readSetting("nastaveni.ini", "ESHOPHESLO"), value) << file.toStdString();
            // In the last file X lies between two duplicates, so replacing everything from the
            // first opening tag to the last closing one would lose it.
            EXPECT_EQ(readSetting("nastaveni.ini", "X"), file.contains("<X>") ? "1" : "")
                << file.toStdString();
        }
    }
}

TEST_F(Settings, ASettingThatCouldNotReadBackIsRefusedAndTheFileKept) {
    for (const auto& [file, value] :
         std::vector<std::pair<QString, QString>>{{"<ESHOPHESLO>staré\r\n<X>1</X>\r\n", "nové"},
                                                  {"</ESHOPHESLO><ESHOPHESLO>staré</ESHOPHESLO>", "nové"},
                                                  {"<eshophesl>\r\nstaré\r\n</ESHOPHESLO>\r\n", ""},
                                                  {"", "a</ESHOPHESLO>b"}}) {
        writeText("nastaveni.ini", file);
        EXPECT_THROW(storeSetting("nastaveni.ini", "ESHOPHESLO", value), Error) << file.toStdString();
        // Comparing the whole text also catches a refusal that comes after part of the file was
        // rewritten.
        EXPECT_EQ(readText("nastaveni.ini"), file);
    }
}

} // namespace
} // namespace tavelorn
