#include "codelists/hooks/function_editor.h"

#include "codelists/hooks/hook_file.h"
#include "core/messages.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/prompter.h"
#include "platform/formula/source_file.h"
#include "platform/formula/variables.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace tavelorn {
namespace {

constexpr int longestDescription = 100;

/// The heading has the whole name, however long, because that is what the hook calls.
QString skeleton(const QString& function) {
    return "FUNCTION " + upper(function).leftJustified(10) +
           "\r\n*\r\n*\tPOPIS :\r\n*\tVSTUP :\r\n*\tVYSTUP:\r\n*\r\n";
}

/// Asks what has changed, and gives the line for the function's history.
QString CharZmen(const QString& user, const QString& version) {
    const QString typed =
        prompter()
            .askLine({.prompt = "Co se v této verzi změnilo?", .title = " CHARAKTERISTIKA PROVEDENYCH ZMEN "})
            .value_or("")
            .left(longestDescription);
    return QString("* %1 - %2 - %3\r\n")
        .arg(czech::date(Clock::today()), version, (isBlank(typed) ? user : typed).trimmed());
}

/// One editing of one function. Its text is in a work file meanwhile, which stays when the save fails.
class Editing {
public:
    Editing(const QString& function, const QString& path, const QString& user)
        : function_(function), user_(user), source_(path, function, user),
          workFile_(folderOf(path) + source_.blockName().trimmed() + ".EDI"), taken_(source_.TakeFc()) {}

    void Modifc() {
        if (taken_ && taken_->editedBy) {
            const Scope lent{{"pmodify", *taken_->editedBy}};
            Chyba("SYEDIT", 1);
            return;
        }
        auto unlock = qScopeGuard([this] {
            if (taken_)
                guarded([this] { source_.UnLockFc(); });
        });
        if (const std::optional<QString> changed = edit()) {
            save(*changed);
            unlock.dismiss();
        }
        removeFile(workFile_);
    }

private:
    QString version() const { return taken_ ? taken_->version : QString(); }

    /// Nothing when the user leaves the function as it is.
    std::optional<QString> edit() {
        const QString stored = taken_ && !taken_->body.isEmpty() ? taken_->body : skeleton(function_);
        const bool wasInterrupted = !taken_ && fileExists(workFile_) && fileSize(workFile_) > 0;
        if (!wasInterrupted)
            writeText(workFile_, stored);
        const QString title = QString(" FUNKCE: %1 VERZE: %2 ").arg(source_.blockName().trimmed(), version());
        const std::optional<QString> text = prompter().editText({title, readText(workFile_)});
        if (!text || *text == stored)
            return std::nullopt;
        writeText(workFile_, *text);
        return text;
    }

    void save(QString body) {
        const bool isNewVersion = Chyba("SYEDIT", 2);
        if (!body.endsWith(u'\n'))
            body += "\r\n";
        if (!taken_)
            body += "\r\n********** PROVEDENE ZMENY *******************\r\n";
        if (isNewVersion)
            body += CharZmen(user_, version());
        try {
            // A block of a new function can only be one that somebody else has written meanwhile.
            source_.AppendFc(body, version().toInt() + isNewVersion, isNewVersion || !taken_);
        } catch (const Error& failure) {
            throw Error(QString("Funkci se nepodařilo uložit; její text zůstává v souboru „%1“.\n%2")
                            .arg(workFile_, failure.message()));
        }
    }

    QString function_;
    QString user_;
    HookFile source_;
    QString workFile_;
    std::optional<HookFile::Function> taken_; // nothing for a new function
};

} // namespace

void EditFc(const QString& function, const QString& file, const QString& folder, const QString& user) {
    if (isBlank(function) || !checkHookNames(function, file))
        return;
    if (isBlank(file)) {
        Chyba("SYEDIT", 102);
        return;
    }
    Editing(function.trimmed(), asFolder(upper(folder.trimmed())) + SourceFile::fullName(file), user)
        .Modifc();
}

bool checkHookNames(const QString& function, const QString& file) {
    static const QRegularExpression functionName(R"(\A([A-Z_][A-Z0-9_]*)?\z)");
    static const QRegularExpression fileName(R"(\A([A-Z0-9_-]+(\.PRG)?)?\z)");
    if (!upper(function.trimmed()).contains(functionName))
        return !Chyba("SYEDIT", 100);
    return upper(file.trimmed()).contains(fileName) || !Chyba("SYEDIT", 101);
}

} // namespace tavelorn
