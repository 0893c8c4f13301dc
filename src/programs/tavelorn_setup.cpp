/*
 * Creates or updates an installation from the command line and, when asked, moves its databases to
 * a server or back into files. All options are read before anything is changed. Messages go to
 * standard error and only the folder to standard output, so a calling script can capture it. The
 * exit code is 2 for wrong usage and 1 for a failure.
 */
#include "core/context/settings.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/storage/store.h"
#include "platform/tables/database.h"
#include "shell/all_modules.h"
#include "shell/start/set_up.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <iostream>

using namespace tavelorn;

int main(int count, char** arguments) try {
    const QCoreApplication program(count, arguments);
    QStringList given = QCoreApplication::arguments().mid(1);
    // Nothing leaves the databases where they are, an empty string brings them back into files,
    // and any other text is the server to move them to.
    std::optional<QString> server;
    QString certificate; // of the server, or of its authority
    bool plainNearby = false;
    if (given.value(0) == "--server" && given.size() > 1) {
        server = given[1];
        given.remove(0, 2);
        // These two options may come in either order, but only after --server. A repeated
        // --certifikat replaces the earlier one.
        for (;;) {
            if (given.value(0) == "--certifikat" && given.size() > 1) {
                // Before the set-up moves into the installation, so that a relative path is the caller's.
                certificate = QFileInfo(given[1]).absoluteFilePath();
                given.remove(0, 2);
            } else if (given.value(0) == "--nesifrovane") {
                plainNearby = true;
                given.remove(0);
            } else {
                break;
            }
        }
    } else if (given.value(0) == "--mistne") {
        server = "";
        given.remove(0);
    }
    // Only the folder may remain by now. The test for a dash also catches an option out of place
    // or without its value: a lone --server ends here instead of becoming a folder name.
    if (given.size() > 1 || given.value(0).startsWith(u'-')) {
        std::cerr
            << "Použití: tavelorn-setup [--server ADRESA [--certifikat SOUBOR] [--nesifrovane] | --mistne] "
               "[adresář]\n"
               "Vytvoří nebo aktualizuje instalaci. Výchozí adresář: "
            << homeInstallation()
            << "\n  --server ADRESA  převede její databáze na databázový server, např. --server "
               "service=tavelorn\n"
               "  --certifikat SOUBOR  certifikát serveru nebo jeho autority (PEM), který musí server "
               "prokázat; instalace si ho uloží\n"
               "  --nesifrovane    dovolí nešifrované spojení se serverem na tomto počítači (místní soket "
               "nebo 127.0.0.1)\n"
               "  --mistne         převede je ze serveru zpět do souborů instalace\n";
        return 2;
    }

    registerAllModules(registry());
    if (setUp(given.value(0, homeInstallation())))
        std::cerr << "Instalace v adresáři " << startFolder() << " je připravena.\n";
    if (server) {
        // Closes what the set-up may have opened, so that no database is in use while its store
        // moves.
        Database::closeAll();
        // The certificate and the setting for plain connections are stored ahead of moveStores,
        // the first step that is handed the server.
        if (!certificate.isEmpty())
            keepServerCertificate(certificate);
        if (plainNearby)
            storeInstallationSetting(plainServerSetting, "ANO");
        const int moved = moveStores(startFolder(), *server);
        // A move back into files needs no logins.
        if (!server->isEmpty())
            makeServerLogins();
        std::cerr << "Převedeno databází: " << moved << (server->isEmpty() ? " (ze serveru)" : " (na server)")
                  << ".\n";
    }
    std::cout << startFolder() << '\n';
} catch (const std::exception& failure) {
    std::cerr << "Instalaci se nepodařilo připravit: " << failure.what() << '\n';
    return 1;
}
