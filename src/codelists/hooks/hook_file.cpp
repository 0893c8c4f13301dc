#include "codelists/hooks/hook_file.h"

#include "platform/files/file_locks.h"
#include "platform/files/files.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

constexpr int nameWidth = 10, userWidth = 15, versionWidth = 4;
constexpr int headerWidth = 46, valueColumn = 16, boundaryWidth = 33;
// The lines of a block, counted from its start
constexpr int lockLine = 1, modifierLine = 2, versionLine = 3, bodyLine = 8;

const QString editMark = "*** EDIT ***", freeMark = padded("***", 12);
const QString modifierLabel = "*** MODIFIKOVAL:";

QString framed(const QString& text) {
    return padded(text, headerWidth - 3) + "***";
}

void overwrite(QString& line, const QString& beginning) {
    line.replace(0, beginning.size(), beginning);
}

QStringList linesOf(QString text) {
    QStringList lines = text.replace("\r\n", "\n").split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString textOf(const QStringList& lines) {
    return lines.isEmpty() ? QString() : lines.join("\r\n") + "\r\n";
}

QString withExtension(const QString& path, const QString& extension) {
    return path.chopped(3) + extension;
}

/// Keeps other workstations from changing a source file for a scope.
class Turn {
public:
    explicit Turn(const QString& path) : locks_(withExtension(path, "LCK")) {
        if (!locks_.lock(0, std::chrono::seconds(10)))
            throw Error(QString("Do souboru „%1“ právě zapisuje někdo jiný.").arg(path));
    }

private:
    FileLocks locks_;
};

} // namespace

HookFile::HookFile(const QString& path, const QString& function, const QString& user)
    : path_(path), name_(padded(upper(function.trimmed()).left(nameWidth), nameWidth)),
      user_(padded(user.left(userWidth), userWidth)) {
    if (!fileExists(path_))
        appendText(path_, {});
}

QString HookFile::boundary(const QString& word) const {
    return QString("********** %1 %2 ").arg(name_, word).leftJustified(headerWidth, u'*');
}

std::optional<HookFile::Block> HookFile::LookFc(const QStringList& lines) const {
    const auto find = [&](const QString& word, qsizetype from) {
        const QString wanted = boundary(word).left(boundaryWidth);
        while (from < lines.size() && !lines[from].startsWith(wanted))
            ++from;
        return from;
    };
    const qsizetype start = find("START", 0);
    if (start == lines.size())
        return std::nullopt;
    // Without its end a block would swallow the functions that follow it.
    const qsizetype last = find("KONEC", start);
    if (last == lines.size() || last < start + bodyLine)
        throw Error(
            QString("Funkce %1 má v souboru „%2“ poškozené záhlaví nebo konec.").arg(name_.trimmed(), path_));
    return Block{start, last + 1};
}

std::optional<HookFile::Function> HookFile::TakeFc() {
    const Turn turn(path_);
    QStringList lines = linesOf(readText(path_));
    const std::optional<Block> block = LookFc(lines);
    if (!block)
        return std::nullopt;
    const auto [start, end] = *block;
    if (lines[start + lockLine].startsWith(editMark))
        return Function{.editedBy = lines[start + modifierLine].mid(valueColumn, userWidth).trimmed()};

    overwrite(lines[start + lockLine], editMark);
    overwrite(lines[start + modifierLine], modifierLabel + user_);
    writeText(path_, textOf(lines));
    return Function{.body = textOf(lines.first(end - 1).sliced(start + bodyLine)),
                    .version = lines[start + versionLine].mid(valueColumn, versionWidth).trimmed()};
}

void HookFile::UnLockFc() {
    const Turn turn(path_);
    QStringList lines = linesOf(readText(path_));
    if (const std::optional<Block> block = LookFc(lines)) {
        overwrite(lines[block->start + lockLine], freeMark);
        writeText(path_, textOf(lines));
    }
}

void HookFile::DelFc(QStringList& lines, bool keepOld) const {
    const std::optional<Block> block = LookFc(lines);
    if (!block)
        return;
    if (keepOld) {
        QStringList old = lines.first(block->end).sliced(block->start);
        old[lockLine] = framed(freeMark);
        appendText(withExtension(path_, "ZAL"), textOf(old));
    }
    lines.remove(block->start, block->end - block->start);
}

void HookFile::AppendFc(const QString& body, int version, bool keepOld) {
    const Turn turn(path_);
    QStringList lines = linesOf(readText(path_));
    DelFc(lines, keepOld);
    lines << boundary("START") << framed(freeMark) << framed(modifierLabel + user_)
          << framed("*** VERZE      :" + paddedLeft(QString::number(version), versionWidth))
          << framed("*** AUTOR      :" + user_ + u' ' + czech::date(Clock::today())) << framed("***")
          << QString(headerWidth, u'*') << QString() << linesOf(body) << boundary("KONEC");
    writeText(path_, textOf(lines));
}

} // namespace tavelorn
