/*
 * Drives the wizard around its pages: which step exists, which fields it shows, when the user may
 * go on and what a save adds. initform() opens SYSPRJ, completes its rows, fills the defaults of a
 * new unit and then lets initobj() show or hide the controls. That order matters, because
 * isShownOn() reads the open cursor. Going forward passes mayGoOn(); saving passes checkRow() and
 * then afterSave().
 */
#include "codelists/units/unit_wizard.h"

#include "codelists/units/modules.h"
#include "codelists/units/unit_companions.h"
#include "codelists/units/unit_fields.h"
#include "core/context/shared_tables.h"
#include "core/context/unit_counters.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/sysprj.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

// Must equal the number of pages listed in fields(). The last page has no input, so initobj()
// stops before it.
constexpr int lastStep = 20;

/// A row of SYSPRJ that the wizard's own pages need, whatever the installation holds.
struct KeptRow {
    const char* field;
    int page;
    int length;
    const char* caption;
};
// Both belong to step 11, where bankPage() binds these fields as IBAN and BIC. Steps 9 and 10 use
// the same fields for other things, and rows for those steps do not count here.
const KeptRow bankIdentifiers[] = {{"FOB", 11, 30, "IBAN"}, {"PLATBA", 11, 11, "BIC"}};

} // namespace

syjewi::syjewi(const EditorCall& call)
    : UnitForm(call, "Průvodce nastavením jednotky"), steps_([this](int step) {
          // A step has something to fill when at least one control takes focus, stands for a field
          // of the row and is visible. The test reads steps_ through this, so it may be called
          // only once steps_ is built.
          const auto shown = [this](Control* each) {
              return each->takesFocus() && record().has(each->name()) && each->isVisible();
          };
          return std::ranges::any_of(steps_.page(step).all(), shown);
      }) {}

Layout syjewi::layout() {
    const Layout base = UnitForm::layout();
    Control& save = base["COMMAND2"];
    save.setCaption(CB_DOKONCIT);
    // A new unit can be saved only on step 20, a stored one from any step.
    save.setEnabled([this] { return aktdokl || steps_.current() == lastStep; });
    save.addBefore(steps_.back());
    save.addBefore(steps_.next([this] { return mayGoOn(); }));
    return base;
}

Layout syjewi::fields() {
    // A page's position is its step number, on which mayGoOn(), the page numbers in SYSPRJ and the
    // literals 4, 11 and 12 rely. The two empty columns hold steps 18 and 19, so that the last
    // page stays at 20.
    Layout pages = steps_.pages({
        welcomePage(),
        documentsPage(),
        periodPage(),
        numberingPage(),
        relatedUnitPage(true),
        stockPage(),
        accountingPage(),
        stockCountersPage(),
        defaultsPage(),
        paymentPage(),
        bankPage(),
        invoicingPage(),
        linkedUnitsPage(),
        relatedUnitPage(false),
        productionPage(),
        roundingPage(),
        exchangePage(),
        Column{},
        Column{},
        lastPage(),
    });
    Layout(steps_.page(4)).entered([this] { fixNumbering(); });
    return pages;
}

// Opening

void syjewi::initform() {
    fieldRows_.emplace(openTable(sysprj::table, "nazev"));
    // Comes before initobj(), which would otherwise hide IBAN and BIC where their rows had not
    // been added yet.
    keepFieldRows();
    const Record module = moduleRow(this->module());
    monazev = module[symods::jmeno];
    if (!aktdokl) {
        const Record firm = firmRow();
        const Date start = firm[symain::startdat];
        // As the units that the firm was made with: the first document is the year's 0001.
        const int counters = countersStartingYear(start.year());
        record().set({{syjedn::modul, this->module()},
                      {syjedn::wdno, 1},
                      {syjedn::priorita, 1},
                      {syjedn::ddat, start},
                      {syjedn::hdat, firm[symain::enddat]},
                      {syjedn::ident, counters},
                      {syjedn::dident, counters}});
        // Without a module row there are no presets to copy, and the three fields stay as they
        // are.
        if (!module[symods::kod].isEmpty())
            record().set({{syjedn::stavstr, module[symods::stavstr]},
                          {syjedn::skstr, module[symods::skstr]},
                          {syjedn::preplatek, module[symods::preplatek]}});
    }
    datovyobjekt.kept = {"MODUL", "JEDNNO"};
    initobj();
}

void syjewi::keepFieldRows() {
    Cursor& rows = *fieldRows_;
    // Collected before any write, so that an installation with complete rows returns without
    // opening a transaction.
    std::vector<Record> missing;
    for (const KeptRow& kept : bankIdentifiers) {
        if (!rows.seek(kept.field, kept.page))
            missing.push_back(rows.newRecord().set({{sysprj::field_name, kept.field},
                                                    {sysprj::field_type, "C"},
                                                    {sysprj::field_len, kept.length},
                                                    {sysprj::poradi, kept.page},
                                                    {sysprj::navesti, kept.caption},
                                                    {sysprj::popis, kept.caption},
                                                    {sysprj::ba, true},
                                                    {sysprj::bp, true}}));
    }
    const bool printingUnmarked = rows.seek("DOKTISK", 2) && !rows[sysprj::ma];
    if (missing.empty() && !printingUnmarked)
        return;
    GuardedTransaction transaction(rows.database());
    for (const Record& row : missing)
        MainIns(rows, row);
    // Sought again, because MainIns() was given the same cursor and may have moved it.
    if (printingUnmarked && rows.seek("DOKTISK", 2))
        MainEdit(rows, Record(rows.record()).set(sysprj::ma, true));
    transaction.commit();
}

void syjewi::initobj() {
    for (int step = 1; step < lastStep; ++step) {
        for (Control* each : steps_.page(step).all()) {
            if (!each->takesFocus() || !record().has(each->name()))
                continue;
            // With look set, the field is hidden whatever SYSPRJ says.
            each->setVisible(!look && isShownOn(each->name(), step));
            // A tooltip given by the page wins; this fills only the gaps.
            if (each->toolTip().isEmpty())
                each->setToolTip(meaningOfUnitField(each->name()));
        }
    }
}

bool syjewi::isShownOn(const QString& field, int step) {
    // The module's code is also the name of a column. For fob on step 9 of a UC unit, the row
    // "FOB", 9 is sought and its column UC read; no row, no such column or a false value hides the
    // field.
    const QString column = module();
    Cursor& rows = *fieldRows_;
    return rows.seek(upper(field), step) && rows.record().has(column) &&
           rows.record().value(column).as<bool>();
}

// Moving on

bool syjewi::isFilledWhereShown(FieldHandle field) {
    // The search covers the current page only, and a field that does not stand on it passes too.
    const Control* shown = steps_.page(steps_.current()).find(field.name());
    return !shown || !shown->isVisible() || !record().value(field.name()).isEmpty();
}

bool syjewi::mayGoOn() {
    const auto filled = [this](std::initializer_list<FieldHandle> fields) {
        return std::ranges::all_of(fields, [this](FieldHandle field) { return isFilledWhereShown(field); });
    };
    switch (steps_.current()) {
    // Number and name are required even where SYSPRJ hides them, so this step does not use
    // filled().
    case 1: return !record()[syjedn::jednno].isEmpty() && !record()[syjedn::nazev].isEmpty();
    case 2: return filled({syjedn::wdno, syjedn::dono});
    case 5: return filled({syjedn::omodul, syjedn::ojednno});
    case 6: return filled({syjedn::skno});
    case 7: return filled({syjedn::ucno, syjedn::ucetno});
    case 9: return filled({syjedn::prno});
    case 13: return filled({syjedn::uvmodul, syjedn::uvno, syjedn::bamodul, syjedn::bano});
    default: return true;
    }
}

// Saving

bool syjewi::checkRow() {
    if (!UnitForm::checkRow())
        return false;
    // Done only after the common checks have passed, so a refused row is not altered here.
    if (record()[syjedn::dono].isEmpty())
        record().set(syjedn::dono, record()[syjedn::ucno]);
    // Remembered before the save, since aktdokl may already count the unit as stored when
    // afterSave() runs.
    wasNew_ = !aktdokl;
    return true;
}

void syjewi::afterSave() {
    Database& firm = table().database();
    const bool companionAdded = addCompanionUnit(firm, record());
    if (moduleRow(record()[syjedn::modul])[symods::typm] == u"B")
        passBankDetails(firm, record());
    // Creates the unit's tables, so the first currency and the first locations are added after it.
    UnitForm::afterSave();
    if (wasNew_ && companionAdded && record()[syjedn::modul] == u"UC" && !record()[syjedn::mena].isEmpty())
        addFirstCurrency(firm, record()[syjedn::jednno], record()[syjedn::mena]);
    if (wasNew_ && record()[syjedn::modul] == u"SK")
        addFirstLocations(firm, record()[syjedn::jednno]);
}

} // namespace tavelorn
