#include "support/test_firm.h"

#include "core/access/edit_lock.h"
#include "core/access/server_logins.h"
#include "core/context/shared_tables.h"
#include "core/module.h"
#include "core/writes/guarded_transaction.h"
#include "handles/symods.h"
#include "handles/syprav.h"
#include "handles/sypris.h"
#include "handles/tridy.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/storage/postgres/pointer.h"
#include "platform/storage/server_logins.h"
#include "platform/storage/store.h"
#include "platform/query/module.h"
#include "platform/tables/module.h"
#include "platform/tables/work_areas.h"
#include "support/plain_server.h"

#include <QFile>
#include <QRegularExpression>

#include <filesystem>
#include <iostream>

namespace tavelorn {
namespace {

void forgetEverything() {
    abandonStartedTransactions();
    workAreas::closeAll();
    Database::closeAll();
    rules::clear();
    registry().clear();
    variables::releaseAll();
    session().reset();
}

/// Gives each pointer of the installation's stores `login` at the end of its server's address, in place of
/// what `former` put there.
void pointStores(const QString& folder, const QString& former, const QString& login, int depth = 3) {
    if (const std::optional<QString> pointer = postgres::pointerIn(folder)) {
        QString text = QString::fromUtf8(readBytes(*pointer));
        text.replace(QRegularExpression("^(server = .*?)" + QRegularExpression::escape(former) + "$",
                                        QRegularExpression::MultilineOption),
                     "\\1" + login);
        writeBytes(*pointer, text.toUtf8());
    }
    for (const QString& below : depth > 0 ? listFolders(folder) : QStringList())
        pointStores(asFolder(folder) + below, former, login, depth - 1);
}

/// The clerk's login that the installation's stores are reached with, as " user=NAME"; empty unless
/// TAVELORN_TEST_SERVER_CLERK names a clerk.
QString& clerksLogin() {
    static QString login;
    return login;
}

/// Reaches the installation's stores with the own login of a clerk, as a clerk's workstation does, once the
/// owner has given the clerks' group its rights there: the program must keep the books with what a clerk may
/// do.
void workAsClerk(const QString& installation, const QString& loginName) {
    tellAdministeredTables();
    {
        const std::unique_ptr<Store> users = openStore(installation + "/MAIN");
        grantServerRights(*users, installation);
        keepServerLogin(*users, {.loginName = loginName});
        clerksLogin() = " user=" + serverLoginName(*users, loginName).value();
    }
    pointStores(installation, QString(), clerksLogin());
}

/// With TAVELORN_TEST_SERVER naming the folder of the tests' database server, every store of the
/// installation is moved onto it. Without a server running there the test is skipped (exit code 77).
void moveStoresToTestServer(const QString& installation) {
    const char* serverFolder = std::getenv("TAVELORN_TEST_SERVER");
    if (!serverFolder)
        return;
    QFile address(QString(serverFolder) + "/connection");
    if (!address.open(QIODevice::ReadOnly)) {
        std::cerr << "Skipped: no test server in " << serverFolder << '\n';
        std::exit(77);
    }
    allowPlainServerHere();
    moveStores(installation, QString::fromUtf8(address.readAll()).trimmed());
    if (const char* clerk = std::getenv("TAVELORN_TEST_SERVER_CLERK"))
        workAsClerk(installation, clerk);
}

/// The schemas of an installation on the tests' server go with its folder: a run of the whole suite leaves
/// tens of thousands of tables there otherwise, which fill a small disk.
void removeServerStores(const QString& folder) {
    if (postgres::pointerIn(folder))
        removeStore(folder);
    for (const QString& below : listFolders(folder))
        removeServerStores(asFolder(folder) + below);
}

} // namespace

void TestInstallation::listClasses() {
    Cursor classes = openTable(tridy::table, "trida");
    Transaction transaction(classes.database(), {.durable = false});
    for (const QString& name : registry().classNames())
        if (!classes.seek(name))
            classes.insert({{tridy::trida, name}});
    transaction.commit();
}

TestInstallation::TestInstallation(const Modules& modules, Firms firms) {
    std::filesystem::copy(firms == Firms::One ? PREPARED_INSTALLATION : PREPARED_INSTALLATION "-fresh",
                          path().toStdString(), std::filesystem::copy_options::recursive);
    moveStoresToTestServer(path());
    forgetEverything();
    registerTables(registry());
    registerQueries(registry());
    registerCore(registry());
    for (const auto registerModule : modules)
        registerModule(registry());
    listClasses();
}

void TestInstallation::addExtension(const QString& name) const {
    Database::at("DATA\\")
        .open(syprav::table.inSet("00"))
        .insert({{syprav::modul, "SY"},
                 {syprav::pravo, name},
                 {syprav::typ, "L"},
                 {syprav::init, ".T."},
                 {syprav::popis, "Rozšíření " + name}});
}

TestInstallation::~TestInstallation() {
    forgetEverything();
    if (!std::getenv("TAVELORN_TEST_SERVER"))
        return;
    try {
        if (!clerksLogin().isEmpty())
            pointStores(path(), clerksLogin(), QString());
        removeServerStores(path());
    } catch (const Error& error) {
        // The folder goes all the same; a schema left behind costs only room on the server.
        std::cerr << "The server's stores of " << path().toStdString() << " stay: " << error.what()
                  << '\n';
    }
}

TestFirm::TestFirm(const Modules& modules) : TestInstallation(modules) {
    Session& now = session();
    now.gaktjmeno = "_SPRAVCE";
    now.gvzorpris = {"- Správce"};
    now.gaktzamek = "_TESTING";
    now.gfino = 1;
    now.gpathf = "DATA\\";
    now.gpathw = "OKNA\\";
    now.g_uconline = true;
    login_ = holdSessionSign(now.gaktzamek);

    openProgramTables();
    openFirmTables();
    for (const Record& module : openTable(symods::table).all())
        now.setCurrentUnit(module[symods::kod], "01");
    now.setCurrentUnit("SY", "00");
    now.gdoakt = now.gobakt = now.gskakt = now.gskciakt = now.gucakt = now.gsklokace = now.gvklokace = "01";

    // The shipped firm runs the bank's PLATDOKLAD after an order, invoice or service document is saved. A
    // test program without the bank has no such routine, so its firm names none.
    if (!registry().hasRoutine("PLATDOKLAD"))
        for (const char* module : {"OP", "OV", "FV", "FP", "SZ"})
            set("POULOZENI", QString(), {module});
}

void TestInstallation::set(const QString& right, const Value& value, const RightPlace& place) const {
    const QString user = session().gaktjmeno, type(QChar(char(value.type())));
    const QString unit = place.unit.value_or(""), location = place.location.value_or("");

    Cursor rights = openTable(sypris::table, "pravo");
    if (!rights.seek(user, place.module, unit, location, type, place.list, right)) {
        rights.insert({{sypris::jmeno, user},
                       {sypris::modul, place.module},
                       {sypris::jednno, unit},
                       {sypris::level, location},
                       {sypris::typ, type},
                       {sypris::cisl, place.list},
                       {sypris::pravo, right}});
    }
    rights.update({{sypris::val, value.toDisplay()}});
}

} // namespace tavelorn
