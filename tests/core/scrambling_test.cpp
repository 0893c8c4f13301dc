#include "core/core_test.h"

#include "core/access/secrets.h"

namespace tavelorn {
namespace {

// By hand, by the bytes of code page 1250: the key is walked again from its first character after its last,
// and a sum beyond 255 goes round ("˙" is 255, and 255 + 2 is 1).
using Scrambling = CoreTest;

TEST_F(Scrambling, WalksTheKeyRoundAndTheBytesRound) {
    const struct {
        QString text, key, scrambled;
    } cases[]{
        {"ABC", "\x01\x02", "BDD"},
        {"ABCDE", "\x01\x02\x03", "BDFEG"},
        {"˙˙", "\x02\x01", QString(QChar(1)) + QChar(0)},
        {"", "\x01\x02", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Koduj(c.text, c.key), c.scrambled) << c.text.toStdString();
        EXPECT_EQ(Dekoduj(c.scrambled, c.key), c.text) << c.text.toStdString();
    }
    EXPECT_EQ(Dekoduj(Koduj("Účet 311", "kl"), "kl"), "Účet 311");
    EXPECT_EQ(Koduj("Účet 311", "k").size(), 8);
}

} // namespace
} // namespace tavelorn
