// Makes the installation with one firm that the tests copy: prepare_firm <data folder> <target folder>
// Beside it, in <target folder>-fresh, it leaves the installation as it was before it got the firm.

#include "maintenance/firms/new_firm.h"
#include "maintenance/installation/install.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "rules/module.h"

#include <filesystem>
#include <iostream>

using namespace tavelorn;

int main(int, char** argv) try {
    removeFolder(argv[2]);
    makeFolder(argv[2]);
    setStartFolder(argv[2]);
    registerRules(registry());
    install(argv[1], registry().classNames());
    Database::closeAll();

    const std::string fresh = std::string(argv[2]) + "-fresh";
    std::filesystem::remove_all(fresh);
    std::filesystem::copy(argv[2], fresh, std::filesystem::copy_options::recursive);

    createFirm({.name = "Zkušební firma", .folder = "DATA", .firstDay = {2026, 1, 1}});
    Database::closeAll();
} catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return 1;
}
