#include "platform/formula/engine/statement.h"

namespace tavelorn {
namespace {

// Commands are compiled each time: they are run by a user's click, and the registry decides what they mean.
Block compile(const QString& text) {
    return parseBlock(splitLines(text));
}

} // namespace

void runCommand(const QString& text) {
    runAsCommand(compile(text));
}

void checkCommand(const QString& text) {
    compile(text);
}

QStringList routinesOfCommand(const QString& text) {
    return calledRoutines(compile(text));
}

} // namespace tavelorn
