#pragma once

#include "cards/records/operation_save.h"
#include "documents/framework/edited_document.h"
#include "platform/forms/prompter.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/trials/trials.h"
#include "vending/statements/statement_lines.h"

#include <random>

namespace tavelorn {

/// Dismisses every message, and keeps its text.
class TrialListener : public Prompter {
public:
    QStringList heard;

    void clearNotice() override {}

private:
    Answer showMessage(const Message& message) override;
    QString showNotice(const QString&, std::chrono::milliseconds, bool) override { return {}; }
    std::optional<QString> showLineDialog(const LineRequest&) override;
    std::optional<QString> showFileDialog(const FileRequest&) override;
    std::optional<Color> showColorDialog(Color) override;
    std::optional<QString> showTextEditor(const TextRequest&) override;

    PrompterScope installed_{*this};
};

/// The working date of every process of a trial.
inline const Date trialDay{2026, 3, 16};

/// The firm of a trial, in the start folder: goods A1, A2 and A3 in stock, issued invoices that deliver at
/// once, and users T1, T2, … with the administrator's rights, for the processes that do business in it.
class TrialFirm {
public:
    /// With `more` modules registered besides the rules and the documents.
    TrialFirm(const TrialStore& store, int users, const Modules& more = {});

    static QString user(int number) { return "T" + QString::number(number); }

    /// What is wrong with the books, and with what the processes have logged: each "fault" line, and each
    /// save reported as done that is not there as it was reported.
    /// Without `wholeBooks`, only the saves reported and the stock.
    QStringList judge(const QStringList& log, bool wholeBooks = true);

    TestFirm firm;

private:
    /// Moves the stores of the firm before anything below opens them.
    struct Adoption {
        explicit Adoption(const TrialStore& store);
        /// The login's sign of life, held anew where it ended with the stores that were closed.
        Lock sign;
    } adoption_;

public:
    TrialListener listener;
    Bookkeeper books{firm.database()};
};

/// The writes of a save to fail or to die at, numbered from 1: all of them, or `sample` picked by the seed.
std::vector<int> writesToTry(int writesOfASave, int sample, unsigned seed);

/// Log lines that a trading process writes, and its judge reads.
namespace trial_log {
/// "sale FV0120260003 2 726.00": saved whole, with that many items and that total.
inline const QString sale = "sale", purchase = "buy", payment = "pay", fault = "fault";
/// "begin FV0120260003": a new document, locked for editing while its items are saved.
inline const QString begun = "begin";
} // namespace trial_log

/// Does the business of one process of a trial: sells the goods of a TrialFirm, buys them now and then, and
/// pays the open invoices, through the real routines. Each step is logged as it ends.
class TrialTrader {
public:
    TrialTrader(Bookkeeper& books, TrialListener& listener, unsigned seed,
                std::function<void(const QString& line)> log);

    void step();
    /// Sells so many items, and logs only the fault.
    DocumentNumber sell(int items);

    int done = 0;
    int refused = 0; ///< in whole or in part, by a rule of the books
    int faults = 0;
    /// Failures of a row that are expected besides the refusals, as those of a disk that is full.
    std::function<bool(const QString& reason)> acceptable;

private:
    void buy();
    void pay();
    /// Counts and logs the end of a save.
    void judgeSave(const QString& kind, const DocumentNumber& document, int items);
    void logFault(const QString& text);
    std::vector<Line> goods(int items);

    Bookkeeper& books_;
    TrialListener& listener_;
    std::mt19937 random_;
    std::function<void(const QString&)> log_;
};

struct WindowSave {
    DocumentNumber document; ///< empty when not even its header was written
    bool complete = false;
};

/// An issued invoice in its window, without showing it: entered as the window enters it, and saved as the
/// window saves it, which keeps what failed in the working copy for a save again.
class InvoiceWindow {
public:
    InvoiceWindow(Bookkeeper& books, const std::vector<Line>& lines);

    WindowSave save();
    EditedDocument& document() { return document_; }

private:
    EditedDocument document_;
};

/// Saves a new "transfer" or "assembly", or the release of all of a new "production" order, of the goods of a
/// TrialFirm and the products P and V; `beforeSaving` runs just before the save.
DocumentNumber saveStockDocument(Bookkeeper& books, const QString& kind,
                                 const std::function<void()>& beforeSaving);
/// Saves the document again, its items as they are stored; a production order is released in full.
void finishStockDocument(Bookkeeper& books, const DocumentNumber& document);

/// Saves a drawing of 10 kg of the works' rod into a coil as the drawing page saves a new statement: false
/// when nothing was written, the user told why.
bool saveDrawing();

/// The modules that a route statement is saved with.
Modules statementModules();
/// The route TR of a TrialFirm, with plenty of A1, and the machine M1 at the partner ALFA.
void prepareRoute(Bookkeeper& books);

/// A route statement in its window, without showing it: opened as the window opens it, with the lines that
/// it has stored, and with a loading of 3 pieces of A1 from 01 onto the route and a visit of the machine
/// that fills 2 of them, its counter at `reading`, entered where it lacks them. Saved as the window saves
/// it when it is closed, which keeps the lines that were not saved for a save again.
class StatementWindow {
public:
    StatementWindow(const QString& statement, int reading);

    StatementSave save();
    const QString& statement() const { return statement_; }

private:
    StatementUnits units_;
    QString statement_;
    Cursor lines_ = makeStatementLines();
};

/// Saves what the card plant's punching window saves for the order: 900 cards punched, 20 spoilt and 3
/// destroyed, 45 minutes of work and 10 of preparation, and the two overhead lines of those minutes; and 5 of
/// the foil FOLIE issued at once at VY, as a window's material goes out where its workshop delivers issues.
OperationOutcome savePunching(Bookkeeper& books, const DocumentNumber& order);

/// Enters the partner and the items of a new issued invoice as its window does.
void enterInvoice(EditedDocument& document, const std::vector<Line>& lines);

/// Enters an issued invoice and saves it as its window does; `beforeSaving` runs just before the save.
WindowSave saveAsTheWindowDoes(Bookkeeper& books, const std::vector<Line>& lines,
                               const std::function<void()>& beforeSaving);

/// From now until setWriteFault({}), write number `failed` of the stores fails with a storage error that says
/// `failure` and names the table, counting the writes in `writes` from where it stands; `failedTable`, where
/// given, is told the table.
void failWrite(int failed, int& writes, const QString& failure, QString* failedTable = nullptr);

/// A save that a window makes, tried with each of its writes failing in turn.
struct FailingSave {
    QString name;               ///< of its figures, trials_`name`_writes_…
    std::function<bool()> save; ///< as the window saves: whether it saved
    /// An error that the save lets through reaches the event loop, which tells it (the window keeps what was
    /// entered); else such an error is itself a fault.
    bool throwsAreTold = false;
    /// The faults of what the books hold after a save whose write failed, told as saved or not.
    std::function<QStringList(bool saved)> afterFailing;
    /// The faults of what they hold after a save that went through, which is then the state to start from.
    std::function<QStringList()> afterSaving;
};

/// Counts the writes of one save, then fails each of them in turn, or `sample` picked by the seed, saving
/// again after each failure as the user would; stops at the first round with faults. `failure` is the text
/// of the storage error, which the user must be told.
TrialReport failEachWrite(TrialFirm& trial, const FailingSave& save, const QString& failure, int sample,
                          unsigned seed);

/// Where every write of a save fails in turn: the faults found after write `failed` failed, named by it.
void reportFailedWrite(TrialReport& report, const QStringList& faults, int failed, int writesOfASave);
/// The figures of such a run, as trials_`name`_writes_…: the writes of a save, how many failed, and how many
/// of those reached the event loop rather than the user's own telling.
void reportFailingWrites(TrialReport& report, const QString& name, int writesOfASave, std::size_t failed,
                         int toldByTheEventLoop);

} // namespace tavelorn
