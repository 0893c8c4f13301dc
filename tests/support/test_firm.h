#pragma once

#include "core/access/rights.h"
#include "core/context/unit.h"
#include "platform/tables/lock.h"
#include "support/temporary_folder.h"

namespace tavelorn {

class Registry;

/// The registerX functions of the folders above core that a test needs.
using Modules = std::vector<void (*)(Registry&)>;

enum class Firms { One, None };

/// A private copy of an installation that has one new firm, "Zkušební firma" of 2026 in DATA\. It is the
/// start folder for this scope, and nobody is logged in. At the end the process forgets all that the test
/// opened.
class TestInstallation {
public:
    /// With Firms::None it is as the set-up leaves it. TRIDY lists the classes of the modules.
    explicit TestInstallation(const Modules& modules = {}, Firms firms = Firms::One);
    /// TRIDY lists the classes that the registry has now, as an installation lists those of its program.
    static void listClasses();
    ~TestInstallation();

    QString path() const { return folder_.path(); }

    /// Gives the logged-in user a right or setting, of the value's type: firm.set("KONTUJ", true, {"FV"}).
    void set(const QString& right, const Value& value, const RightPlace& place) const;
    /// Makes the firm of DATA\ one with the extension, as a firm made from the extension's sample is: its
    /// catalogue of settings gets the extension's setting of SY ("KARTY", "DRAT", "AUTOMATY"), so that its
    /// menus show.
    void addExtension(const QString& name) const;

private:
    TemporaryFolder folder_;
};

/// The same with the administrator, _SPRAVCE, logged in without any window, and unit 01 current in every
/// module.
class TestFirm : public TestInstallation {
public:
    explicit TestFirm(const Modules& modules = {});

    Database& database() const { return session().firm(); }
    Unit unit(const QString& module, const QString& number = "01") const {
        return {database(), module, number};
    }

private:
    Lock login_;
};

} // namespace tavelorn
