#pragma once

#include "ui/windows/mainform.h"
#include "wire/pricing/piece_rate.h"
#include "wire/statements/plants.h"
#include "wire/statements/statement_page.h"

#include <map>
#include <memory>
#include <set>

namespace tavelorn {

/// The header of a statement, shared by all pages.
struct StatementHeader {
    QString provoz;
    Date datum;
    QString smena;
    QString stroj;
    QString tazec;
    QString zakazka;
    QString predak;
    QString rychlost;
    QString varianta;

    /// What the piece-rate price of a machine's work takes: the plant, the machine, the code and kind of the
    /// work, and the date.
    PieceRateArguments machineRate(const QString& code, const QString& kind) const {
        return {Value(provoz), Value(stroj.left(2)), Value(code), Value(kind), Value(false), Value(datum)};
    }
};

/// "Výrobní operace" (`qvt02`): the foreman of a wire plant records what the plant did in a shift. The plant
/// chosen in the header decides the page; each save of a page writes statement rows and, for a new statement,
/// the production orders that move its goods. A saved statement is loaded for correction or cancellation,
/// and "<" and ">" walk through the plant's statements.
class qvt02 : public mainform {
public:
    /// Made with the public name, a plant and the ID of one of its statements, which it opens loaded; without
    /// both it opens empty on the drawing page.
    qvt02(const QString& name = {}, const QString& provoz = {}, const Value& id = {});

    /// Loads a saved statement of the plant into the header and its page (`nacti_zaznam`); nothing when the
    /// plant or the statement is not there.
    void nacti_zaznam(const QString& provoz, int id);

    StatementHeader& header() { return header_; }
    const Plant& plant() const { return plant_; }
    /// The ID of the loaded statement; 0 while the page holds a new one (`zaznam`).
    int zaznam() const { return zaznam_; }
    /// After a save: the order number of the shift starts empty for the next operation.
    void clearOrderNumber() { header_.zakazka.clear(); }
    /// The header's fields that every page writes.
    Changes headerFields() const;
    /// Refuses a save without a date or a plant, or of a plant whose unit cannot take its orders; true when
    /// the save may go on. A page that makes no orders leaves the unit alone.
    bool mayWriteStatement(bool withOrders = true);
    void closeAfterCorrection() { close(); }

    /// "<" and ">".
    void browse(int direction);
    /// "Zrušit".
    void cancelStatement();

private:
    Layout layout() override;
    Layout headerLayout();
    Layout headerRow(const QString& name, const QString& caption, Layout control);
    Layout buttons(StatementPage& page);
    bool init() override;
    /// Asks before what was entered and not saved is lost.
    bool canClose() override;
    /// What the window's controls hold, to tell later whether the user has entered anything since.
    std::vector<Value> entries() const;
    void rememberEntries() { remembered_ = entries(); }

    StatementPage& activePage();
    void showPage(int type);
    void choosePlant();
    void dropOtherPlantsCodes();
    void applyHeaderLayout();
    void showLastStatement();
    bool hasRight(const QString& right, const QString& module = "SY") const;
    bool refusesWithoutPlant() const;

    QString inTyp_;
    int inId_ = 0;
    StatementHeader header_;
    Plant plant_;
    QString plantAtEntry_;
    int zaznam_ = 0;
    int page_ = 1;
    std::map<int, std::unique_ptr<StatementPage>> pages_;
    /// The header fields that the layout file leaves shown, and the captions it gives.
    std::set<QString> shown_;
    std::map<QString, QString> captions_;
    std::vector<Value> remembered_;
};

} // namespace tavelorn
