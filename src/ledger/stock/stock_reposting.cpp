#include "ledger/stock/stock_reposting.h"

#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "ledger/stock/stock_walk.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/tables/lock.h"
#include "ui/dialogs/value_pick.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

/// Held by the run of a stock unit for as long as it lasts, so that two runs of one unit never overlap,
/// whichever workstations start them; it ends with its process, however that ends.
Lock unitTurn(Database& firm, const QString& unit) {
    QString name = "DOUCTSKL_" + unit;
    for (QChar& letter : name) {
        if (!letter.isLetterOrNumber() || letter.unicode() > 127)
            letter = u'_';
    }
    return Lock::signOfLife(firm, name);
}

std::optional<QString> chosenUnit(const QString& given) {
    if (!given.trimmed().isEmpty())
        return given.trimmed();
    const std::optional<Unit> chosen =
        chooseUnit("Doúčtování skladu", [](const Record& row) { return row[syjedn::modul] == "SK"; });
    return chosen ? std::optional(chosen->number()) : std::nullopt;
}

void warnOfPending() {
    prompter().ask({.text = "Pozor !!!\nneproběhlo kompletní doúčtování skladu\nKontaktujte správce systému",
                    .title = "Chyba",
                    .icon = MessageIcon::Stop});
}

void offerLog(const Database& firm) {
    const QString path = PriceLog::textPath(firm);
    if (Chyba("UCKONT", 21) && fileExists(path))
        prompter().editText({.title = path, .text = readText(path).trimmed(), .readOnly = true});
}

} // namespace

bool DouctujSklad(Database& firm, const QString& injedn, const StockRunOptions& options) {
    if (!options.indocrohb && userRow()[sylusk::status] != "V") {
        Chyba("SYSTEM", 105);
        return false;
    }
    const std::optional<QString> number = chosenUnit(injedn);
    if (!number)
        return false;
    const Lock turn = unitTurn(firm, *number);
    if (!turn) {
        Chyba("DOUCTSKL", 1);
        return false;
    }

    PriceLog log(firm, options.inaddlog);
    if (!Unit::find(firm, "SK", *number)) {
        Chyba("SYSTEM", 4);
        return false;
    }
    bool sound = true;
    int pending = 0;
    {
        StockRun run(firm, *number, options, log);
        sybott progress("Doúčtování skladu");
        StockWalk walk(run, progress);
        pending = walk.walk();
        sound = !walk.failed();
    }
    waitForDisk(firm);
    if (pending > 0)
        warnOfPending();
    offerLog(firm);
    return sound;
}

} // namespace tavelorn
