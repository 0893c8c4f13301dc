#include "shell_test.h"

#include "ui/windows/mainform.h"

namespace tavelorn {
namespace {

using WindowMenu = ShellTest;

class TitledWindow : public mainform {
public:
    explicit TitledWindow(const QString& caption) : mainform(caption) {}

private:
    Layout layout() override { return field("text"); }
};

// Three windows take the entries after the separator in the order they were opened, the active one marked; a
// window opened after the second was closed takes the second's place, and with all of them closed the
// separator goes too.
TEST_F(WindowMenu, GivesEachWindowAnEntryAndAClosedOnesPlaceToTheNext) {
    shell.logIn().closeWindow();
    const QStringList base = user.menu("Okno");
    ASSERT_FALSE(base.contains("-"));

    const auto open = [this](const QString& caption) {
        user.start([caption] { Window::open<TitledWindow>(caption); });
    };
    open("První");
    open("Druhé");
    open("Třetí");
    EXPECT_EQ(user.menu("Okno"), base + QStringList({"-", "První", "Druhé", "✓ Třetí"}));

    user.switchTo("Druhé").closeWindow();
    open("Čtvrté");
    EXPECT_EQ(user.menu("Okno"), base + QStringList({"-", "První", "✓ Čtvrté", "Třetí"}));

    user.choose("Okno", "Třetí");
    EXPECT_EQ(user.title(), "Třetí");
    EXPECT_EQ(user.menu("Okno"), base + QStringList({"-", "První", "Čtvrté", "✓ Třetí"}));

    user.closeWindow().closeWindow().closeWindow();
    EXPECT_EQ(user.menu("Okno"), base);
}

} // namespace
} // namespace tavelorn
