#include "maintenance/firms/new_firm.h"

#include "codelists/users/spreading_rights.h"
#include "core/access/secrets.h"
#include "core/context/settings.h"
#include "core/failures.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/syvzory.h"
#include "maintenance/firms/data_folders.h"
#include "maintenance/firms/firm_database.h"
#include "maintenance/firms/new_firm_dialogs.h"
#include "maintenance/firms/sample_dates.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "platform/tables/transaction.h"

namespace tavelorn {
namespace {

Record rowFor(const NewFirm& firm) {
    return openTable(symain::table)
        .newRecord()
        .set({{symain::nazev, firm.name},
              {symain::hlavfi, firm.name},
              {symain::pathf, asFolder(firm.folder.trimmed())},
              // The shared code lists start in the firm's own folder; the firm editor may point elsewhere.
              {symain::pathz, asFolder(firm.folder.trimmed())},
              {symain::pathw, "OKNA\\"},
              {symain::startdat, firm.firstDay},
              {symain::enddat, Date(firm.firstDay.year(), 12, 31)},
              {symain::typplatce, firm.vatPayer},
              {symain::jazyk, "CZ"},
              {symain::uconline, true},
              {symain::tiskhlav, true}});
}

/// The administrator of a new firm, who logs in with the installation's first password.
AdministratorLogin shippedAdministrator() {
    const QString password = installationSetting("HESLOSPRAVCE").trimmed();
    if (password.isEmpty())
        throw Error("V souboru tavelorn.ini chybí první heslo správce (HESLOSPRAVCE).");
    return {"_SPRAVCE", "spravce", hashPassword(password)};
}

void addUser(int fino, const Changes& own) {
    Cursor users = openTable(sylusk::table);
    const Changes common{{sylusk::fino, fino},
                         {sylusk::expir, "A"},
                         {sylusk::datum, Clock::today()},
                         {sylusk::datzada, Clock::now()}};
    MainIns(users, users.newRecord().set(common).set(own));
}

void addFirstUsers(int fino, const AdministratorLogin& administrator) {
    addUser(fino, {{sylusk::jmeno, administratorTemplate},
                   {sylusk::uzjmeno, administratorTemplate},
                   {sylusk::heslo, unusablePassword()},
                   {sylusk::status, "D"},
                   {sylusk::uzlevel, "A"}});
    addAdministrator(fino, administrator);
}

/// `row` is written unless a firm has the number `fino`.
int enrol(const Record& row, int fino, const AdministratorLogin& administrator) {
    Cursor firms = openTable(symain::table, "fino");
    Transaction transaction(firms.database());
    if (fino == 0 || !firms.seek(fino))
        fino = MainIns(firms, row)[symain::fino];
    addFirstUsers(fino, administrator);
    transaction.commit();
    return fino;
}

void withdraw(Cursor& firm) {
    Transaction transaction(firm.database());
    Cursor users = openTable(sylusk::table);
    for (const Record& user : users.all()) {
        if (user[sylusk::fino] == firm[symain::fino])
            users.remove();
    }
    Cursor others = firm.openAgain();
    for (const Record& other : others.all()) {
        if (other[symain::nextfino] == firm[symain::fino])
            others.update({{symain::nextfino, 0}});
    }
    firm.remove();
    transaction.commit();
}

bool holdsTables(const QString& folder) {
    return Database::existsAt(folder) && !Database::at(folder).tables().isEmpty();
}

/// Who has the folder, apart from the firm `fino`, in words that follow its name.
std::optional<QString> otherUseOf(const QString& folder, int fino) {
    if (isProgramFolder(folder))
        return "používá sám program";
    for (const Record& firm : openTable(symain::table).all()) {
        if (firm[symain::fino] != fino && isSameFolder(firm[symain::pathf], folder))
            return "už používá firma " + firm[symain::nazev];
    }
    return std::nullopt;
}

void checkFolder(const QString& folder, int fino) {
    if (const std::optional<QString> objection = objectionToFolder(folder, fino))
        throw Error(*objection);
}

/// KODLEN of the template folder's row of SYVZORY: how wide a firm made from it keeps its stock codes.
int codeWidthOfTemplate(const QString& rowsFolder) {
    const std::optional<Record> offered = offeringOf(rowsFolder);
    return offered ? (*offered)[syvzory::kodlen] : 0;
}

int build(Record row, const QString& rowsFolder) {
    checkFolder(row[symain::pathf], 0);
    if (row[symain::kodlen] == 0)
        row.set(symain::kodlen, codeWidthOfTemplate(rowsFolder));
    const AdministratorLogin administrator = shippedAdministrator();
    tvotokna(row[symain::pathw]);

    // The row comes last, so that nobody ever sees a firm without its data.
    NewFirmDatabase data(row);
    data.buildFromTemplate(rowsFolder);
    const int fino = enrol(row, 0, administrator);
    data.keep();
    return fino;
}

void tellHowToLogIn() {
    const Scope lent{{"nastaveni", Value(resolvePath("tavelorn.ini"))}};
    Chyba("SYSTEM", 102);
}

} // namespace

std::optional<QString> objectionToFolder(const QString& folder, int fino) {
    const QString path = asFolder(folder.trimmed());
    std::optional<QString> use = otherUseOf(path, fino);
    if (!use && holdsTables(path))
        use = "už obsahuje data";
    return use ? std::optional<QString>("Adresář " + path + " " + *use + ". Zvolte jiný.") : std::nullopt;
}

int createFirm(const NewFirm& firm) {
    return build(rowFor(firm), firm.rowsFolder);
}

int createFirmFromRow(const Record& row) {
    const int fino = build(row, askForTemplateFolder());
    tellHowToLogIn();
    return fino;
}

int vytvornovou() {
    NewFirm firm{.folder = "DATA", .vatPayer = 1};
    while (askForNewFirm(firm)) {
        firm.rowsFolder = askForTemplateFolder();
        try {
            const int fino = createFirm(firm);
            tellHowToLogIn();
            return fino;
        } catch (const Error& failure) {
            logFailure(failure);
            prompter().ask({.text = "Firmu se nepodařilo vytvořit.\n" + failure.message(),
                            .title = "Chyba",
                            .icon = MessageIcon::Stop});
        }
    }
    return 0;
}

int tvorpristup(const QString& name, const QString& folder, int fino) {
    fino = enrol(rowFor({.name = name, .folder = folder}), fino, shippedAdministrator());
    tellHowToLogIn();
    return fino;
}

void addAdministrator(int fino, const AdministratorLogin& administrator) {
    addUser(fino, {{sylusk::jmeno, administrator.name},
                   {sylusk::uzjmeno, administrator.loginName},
                   {sylusk::heslo, administrator.passwordHash},
                   {sylusk::vzorpris, administratorTemplate},
                   {sylusk::status, "P"},
                   {sylusk::uzlevel, "A01"}});
}

int enrolFirm(const QString& name, const QString& folder, const AdministratorLogin& administrator) {
    return enrol(rowFor({.name = name, .folder = folder}), 0, administrator);
}

void tvordata(int fino, const QString& source) {
    Cursor firm = openTable(symain::table, "fino");
    if (!firm.seek(fino))
        throw Error(QString("Firma číslo %1 neexistuje.").arg(fino));
    const QString folder = firm[symain::pathf];
    const bool followsFirm = !source.isEmpty() && storeNameIn(source) == "YKSYSTEM";
    if (followsFirm && holdsTables(folder) && !otherUseOf(folder, fino)) {
        UpgradeLog log;
        takeOverTables(asFolder(source), Database::at(folder), log);
        return;
    }

    checkFolder(folder, fino);
    const QString rowsFolder = followsFirm ? QString() : askForTemplateFolder();
    try {
        NewFirmDatabase data(firm.record());
        if (followsFirm)
            data.buildLike(asFolder(source));
        else
            data.buildFromTemplate(rowsFolder);
        data.keep();
    } catch (const Error&) {
        withdraw(firm);
        throw;
    }
}

} // namespace tavelorn
