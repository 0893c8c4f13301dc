#pragma once

#include "stock/replenish/replenish_fill.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// How a document opens a window that proposes items for it.
struct ReplenishCall {
    QString soubtyp; ///< the item table kind; empty runs the selection at once
    EditedDocument* document = nullptr;
    QString location; ///< the target location; empty lets the user choose it
    QString mode;     ///< the state mode of `impstav`
};

/// What `impstav` and `imppozad` share: the target location, the supplier option, and the selection that
/// fills a proposal table, lets the user choose from it and appends the chosen rows to the document.
class ReplenishWindow : public mainform {
protected:
    ReplenishWindow(const QString& title, const QString& name, ReplenishCall call);

    /// The location row and the supplier row of the form.
    Row locationRow();
    Row supplierRow();
    Layout buttons();

    /// Takes the target location, as the window opens.
    void presetLocation();
    /// "Vyber": refuses without a target location; otherwise fills, lets the user choose, appends and closes.
    void select();
    /// Fills the proposal table.
    virtual void fill(ItemTarget& proposals, const ReplenishPlace& place) = 0;

    EditedDocument& document() { return *call_.document; }
    const ReplenishCall& call() const { return call_; }

    QString lokace_;
    bool iprkod_ = false;
    QString prkod_;

private:
    Items locations();
    void locationChosen();

    ReplenishCall call_;
    QString title_;
};

/// "Doplnění stavu": proposes what the target location lacks against its limits, in one of four modes, or
/// what the listed orders still have ordered.
class impstav : public ReplenishWindow {
public:
    impstav(const QString& name, ReplenishCall call);

private:
    Layout layout() override;
    bool init() override;
    void fill(ItemTarget& proposals, const ReplenishPlace& place) override;

    int typstavu_ = 3;
    bool obj_ = false, min_ = false, pol_ = false, celk_ = false, opjedn_ = false;
    QString seznlok_, seznop_;
};

/// "Pokrytí požadavků": proposes what the issue requests of a period ask of the target location.
class imppozad : public ReplenishWindow {
public:
    imppozad(const QString& name, ReplenishCall call);

private:
    Layout layout() override;
    bool init() override;
    void fill(ItemTarget& proposals, const ReplenishPlace& place) override;

    Date oddata_, dodata_;
};

} // namespace tavelorn
