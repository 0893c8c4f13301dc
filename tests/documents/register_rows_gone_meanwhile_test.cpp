// A register lists what was stored when it last asked. An action on a listed row whose document another
// user has deleted since then must say that no document is selected, and open or change nothing.

#include "accounting/module.h"
#include "codelists/module.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uccpri.h"
#include "handles/ucmevi.h"
#include "output/module.h"
#include "partners/module.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gmock/gmock.h>

#include <functional>

namespace tavelorn {
namespace {

WriteContext asAnotherWorkstation() {
    WriteContext flags;
    flags.servisni_stav = flags.replica = true;
    return flags;
}

QString textOf(const QString& text) {
    return text;
}
QString textOf(const DocumentNumber& number) {
    return number.text();
}

/// Removes the one row of the table whose field holds the text, as another user's deletion would.
template <class Handle>
void removeRow(Cursor rows, const Field<Handle>& field, const QString& text) {
    ASSERT_TRUE(rows.locate([&](const Record& row) {
        return textOf(row[field]).trimmed() == text.trimmed();
    })) << text.toStdString();
    rows.remove(asAnotherWorkstation());
}

struct Case {
    const char* module;
    const char* button;
};

class RowsGoneMeanwhile : public testing::TestWithParam<Case> {
protected:
    RowsGoneMeanwhile() {
        for (const char* module :
             {"EV", "FV", "VY", "SP", "JM", "UD", "BA", "MA", "OB", "ID", "PP", "CP", "ZP"}) {
            firm.set("DLEDATA", false, {.module = module});
            firm.set("DLEDOKLADU", false, {.module = module});
            firm.set("LOOK", true, {.module = module});
            firm.set("KONTUJ", true, {.module = module});
            books.changeUnit(module, {{syjedn::doktisk, true}});
        }
        firm.set("VYRADIT", true, {.module = "OB"});
    }

    /// One document of the module's first unit, as another workstation stored it.
    QString store(const QString& module) {
        const DocumentNumber number(module, "01", 1);
        if (module == u"OB") {
            books.addPartner("BETA");
            return "BETA";
        }
        if (module == u"CP") {
            firm.unit("CP")
                .open(uccpri::table)
                .insert({{uccpri::doklad, number},
                         {uccpri::cislodokl, 1},
                         {uccpri::prkod, "ALFA"},
                         {uccpri::mena, "Kč"},
                         {uccpri::vystdat, Date(2026, 3, 2)}},
                        asAnotherWorkstation());
            return number.text();
        }
        if (module == u"MA") {
            firm.unit("MA")
                .open(ucmevi::table)
                .insert({{ucmevi::doklad, number}, {ucmevi::cislodokl, 1}, {ucmevi::popmaj, "Soustruh"}},
                        asAnotherWorkstation());
            return number.text();
        }
        firm.unit(module)
            .open(sypohb::table)
            .insert({{sypohb::doklad, number},
                     {sypohb::cislodokl, 1},
                     {sypohb::prkod, "ALFA"},
                     {sypohb::prno, "01"},
                     {sypohb::mena, "Kč"},
                     {sypohb::vystdat, Date(2026, 3, 2)}},
                    asAnotherWorkstation());
        return number.text();
    }
    void removeStored(const QString& module, const QString& key) {
        if (module == u"OB")
            removeRow(openTable(obprtn::table), obprtn::kod, key);
        else if (module == u"MA")
            removeRow(firm.unit("MA").open(ucmevi::table), ucmevi::doklad, key);
        else if (module == u"CP")
            removeRow(firm.unit("CP").open(uccpri::table), uccpri::doklad, key);
        else
            removeRow(firm.unit(module).open(sypohb::table), sypohb::doklad, key);
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting,
                   registerPartners, registerTrade, registerOutput, registerStock, registerWorkflow}};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand: the register lists the one document and stands on it; the document is then deleted
// elsewhere. Looked up again in the header table it is not found, so the button tells SYMODS 7 and nothing
// opens: no window beside the register, no pop-up.
TEST_P(RowsGoneMeanwhile, AButtonOnTheirRowSaysNoDocumentIsSelected) {
    const Case& each = GetParam();
    const QString key = store(each.module);
    user.start([&] { GENMODUL(each.module); });
    if (QString(each.module) == u"OB")
        user.pick("partneri", key); // beside the firm's own partner ALFA
    else
        ASSERT_EQ(user.rows("doklady").size(), 1u);
    const QStringList windows = user.windows();

    removeStored(each.module, key);
    user.click(each.button).sees(messageText("SYMODS", 7)).click("OK");
    EXPECT_FALSE(user.isMenuOpen());
    EXPECT_EQ(user.windows(), windows);
}

INSTANTIATE_TEST_SUITE_P(Registers, RowsGoneMeanwhile,
                         testing::Values(Case{"EV", "detail"}, Case{"EV", "tisk"}, Case{"FV", "Kontovat"},
                                         Case{"ID", "Kontovat"}, Case{"PP", "Kontovat"}, Case{"VY", "Stavy"},
                                         Case{"VY", "Rezervace"}, Case{"VY", "Skl. akce"},
                                         Case{"SP", "Rezervace"}, Case{"JM", "Rezervace"},
                                         Case{"UD", "Kontovat"}, Case{"BA", "Kontovat"}, Case{"MA", "detail"},
                                         Case{"MA", "tisk"}, Case{"CP", "detail"}, Case{"CP", "tisk"},
                                         Case{"ZP", "tisk"}, Case{"OB", "Partner"},
                                         Case{"OB", "Vyřadit partnera"}),
                         [](const auto& row) {
                             QString name = QString(row.param.module) + "_" + row.param.button;
                             name.remove(' ').remove('.');
                             return name.replace(QString::fromUtf8("ř"), "r").toStdString();
                         });

} // namespace
} // namespace tavelorn
