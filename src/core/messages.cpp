/*
 * Finds a message in its table, words it by evaluating its formula, and sends it to a box, a
 * passing notice, the firm's log or an agent's report. Chyba looks the message up and passes a
 * question to `ask` and the other kinds to `tell`. `tell` may hand it to ZapError, which comes
 * back to `tell` when the log row cannot be written. Wording happens during the look-up, while the
 * caller's lent variables are in scope; only showing or logging may wait for a transaction to end.
 */
#include "core/messages.h"

#include "core/context/unit.h"
#include "core/failures.h"
#include "handles/syerhl.h"
#include "handles/syerlg.h"
#include "platform/files/files.h"
#include "platform/forms/prompter.h"
#include "platform/formula/lent.h"
#include "platform/formula/row_scope.h"
#include "platform/tables/transaction.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

const QString generalGroup = "SYSTEM";

struct Raised {
    QString group;
    int number = 0;
    MessageKind kind = MessageKind::Error;
    QString text;
    bool standsIn = false; ///< for a message that the table lacks
};

/// The rows that a message's text sees. What its caller lends it (`doklad`, `kod`) is the message's
/// argument, and a field of that name in whatever work area the open window left selected would otherwise
/// hide it and name the wrong document, or none.
class ArgumentsFirst final : public RowScope {
public:
    explicit ArgumentsFirst(const RowScope& rows) : rows_(rows) {}

    std::optional<Value> field(NameId name) const override {
        return variables::isLent(name) ? std::nullopt : rows_.field(name);
    }
    // A field written with its alias is read from the rows even when its bare name is lent.
    std::optional<Value> field(NameId alias, NameId name) const override { return rows_.field(alias, name); }
    QString tableOf(std::optional<NameId> alias) const override { return rows_.tableOf(alias); }

private:
    const RowScope& rows_;
};

QString textOf(const Formula& text) {
    if (text.isEmpty())
        return {};
    const RowScope* rows = sharedRows();
    return (rows ? text.evaluate(ArgumentsFirst(*rows)) : text.evaluate()).toDisplay();
}

Raised fromRow(const Record& row) {
    return {.group = row[syerhl::skupina],
            .number = row[syerhl::cislo],
            .kind = MessageKind(row.padded(syerhl::typ)[0].toLatin1()),
            .text = textOf(row[syerhl::popis])};
}

// An empty group means the general one and number 0 means 1, so lookUp("", 0) seeks SYSTEM 1.
Raised lookUp(const QString& group, int number) {
    Cursor messages = openTable(syerhl::table, "skcis");
    if (messages.seek(group.isEmpty() ? generalGroup : upper(group), number == 0 ? 1 : number))
        return fromRow(messages.record());

    // Seeking by group alone settles for a row of the general group; the literal text serves only
    // when there is none.
    Raised substitute = messages.seek(generalGroup)
                            ? fromRow(messages.record())
                            : Raised{.group = "!!!!!", .text = "Nedokumentované hlášení"};
    // Forced, so that a missing message is told as an error and never asked as a question,
    // whatever kind the substitute row has.
    substitute.kind = MessageKind::Error;
    substitute.standsIn = true;
    return substitute;
}

/// An agent program runs the system with nobody to answer, and says so by keeping its task table open.
bool isUnattended() {
    return workAreas::find("eagent") != nullptr;
}

// Nine columns fit "Informace", the longest word passed here, so the texts line up.
void reportForAgent(const QString& kindWord, const QString& text) {
    appendText("main\\eagent.rep",
               czech::dateTime(Clock::now()) + " " + padded(kindWord, 9) + " " + text + "\r\n");
}

// Unattended, the answer is yes at once and the report records it as ANO. Otherwise only Ok
// agrees, and Cancel is the default button.
bool ask(const Raised& question) {
    if (isUnattended()) {
        reportForAgent("Dotaz", "ANO " + question.text);
        return true;
    }
    return prompter().ask({.text = question.text,
                           .title = "Dotaz",
                           .icon = MessageIcon::Question,
                           .buttons = {Answer::Ok, Answer::Cancel},
                           .defaultButton = Answer::Cancel}) == Answer::Ok;
}

// The title of an error names its row, as in "Chyba : ULOZ 7". A substitute's title is just
// "Chyba", since its row is not the one asked for.
Message boxFor(const Raised& message) {
    if (message.kind == MessageKind::Information)
        return {message.text, "Informace", MessageIcon::Information};
    const QString which =
        message.standsIn ? "" : " : " + message.group + " " + QString::number(message.number);
    return {message.text, "Chyba" + which, MessageIcon::Warning};
}

// The box is captured by value because the caller may have returned before this runs. A failure to
// show it is logged and does not leave the callback.
void showAfterTransaction(const Message& box) {
    Transaction::afterwards([box] {
        try {
            prompter().ask(box);
        } catch (const std::exception& failure) {
            logFailure(box.text + " (" + QString::fromUtf8(failure.what()) + ")");
        }
    });
}

// The order of the branches matters: the agent's report comes before the log key, the key before a
// notice, and a notice before any waiting. A message of the notice kind skips the agent's report.
void tell(const Raised& message, const MessageOptions& options) {
    const bool isNotice = message.kind == MessageKind::Notice;
    if (!isNotice && isUnattended())
        reportForAgent(message.kind == MessageKind::Error ? "Chyba" : "Informace", message.text);
    else if (!options.logKey.isEmpty())
        ZapError(options.logKey, message.group, message.number, message.text);
    else if (isNotice || (options.notice && !message.standsIn))
        prompter().notify(message.text);
    else if (options.afterTransaction)
        showAfterTransaction(boxFor(message));
    else
        prompter().ask(boxFor(message));
}

} // namespace

bool Chyba(const QString& group, int number, const MessageOptions& options) {
    Raised message = lookUp(group, number);
    if (options.kind && !message.standsIn)
        message.kind = *options.kind;

    switch (message.kind) {
    case MessageKind::Question: return ask(message);
    case MessageKind::Error:
    case MessageKind::Information:
    case MessageKind::Notice: tell(message, options);
    }
    return true;
}

QString messageText(const QString& group, int number) {
    return lookUp(group, number).text;
}

void ZapError(const QString& key, const QString& group, int number, const QString& text, Database* firm) {
    // Shared ownership keeps the database alive until the append runs, which may be after this
    // call has returned.
    const std::shared_ptr<Database> home = (firm ? *firm : session().firm()).shared_from_this();
    const Changes row{
        {syerlg::ident, key},  {syerlg::skupina, group},        {syerlg::cislo, number},
        {syerlg::popis, text}, {syerlg::datum, Clock::today()}, {syerlg::zadaval, session().gaktjmeno}};
    // The log is how the user learns of a refusal that a save went on after, so one that cannot be logged is
    // shown instead.
    const auto append = [home, row, shown = Raised{.group = group, .number = number, .text = text}] {
        try {
            home->open(syerlg::table.inSet("00")).insert(row);
        } catch (const std::exception& failure) {
            logFailure(failure);
            // Empty options carry no log key, so this cannot lead back into ZapError.
            tell(shown, {});
        }
    };
    if (Transaction::anyOpen())
        Transaction::afterwards(append);
    else
        append();
}

} // namespace tavelorn
