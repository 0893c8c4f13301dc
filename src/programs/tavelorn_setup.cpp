#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "shell/all_modules.h"
#include "shell/start/set_up.h"

#include <QCoreApplication>

#include <iostream>

using namespace tavelorn;

int main(int count, char** arguments) try {
    const QCoreApplication program(count, arguments);
    const QStringList given = QCoreApplication::arguments().mid(1);
    if (given.size() > 1 || given.value(0).startsWith(u'-')) {
        std::cerr << "Použití: tavelorn-setup [adresář]\n"
                     "Vytvoří nebo aktualizuje instalaci. Výchozí adresář: "
                  << homeInstallation() << '\n';
        return 2;
    }

    registerAllModules(registry());
    if (setUp(given.value(0, homeInstallation())))
        std::cerr << "Instalace v adresáři " << startFolder() << " je připravena.\n";
    std::cout << startFolder() << '\n';
} catch (const std::exception& failure) {
    std::cerr << "Instalaci se nepodařilo připravit: " << failure.what() << '\n';
    return 1;
}
