#pragma once

#include "core/hooks.h"
#include "platform/forms/controls/text_box.h"

namespace tavelorn {

/// A text box whose entry and validation are up to the field hooks of its own name:
///     field<maintextb>("prkod", partner).soubor("SYMODS").upper()
/// A `valid` handler runs after the hook has accepted the value.
class maintextb : public Fluent<maintextb, TextBox> {
public:
    /// The stem under which its hooks are kept, and their type.
    maintextb& soubor(const QString& stem, const QString& typ = "S");
    /// For either box of a range: the validation hook is `hook`, and gets the values of both, then `extra`.
    /// A box left empty needs no hook, since an open bound cannot contradict the other one.
    maintextb& boundOfRange(const QString& hook, const QString& fromBox, const QString& toBox,
                            std::vector<Value> extra = {});

protected:
    bool mayEnter() override;
    Verdict check() override;

private:
    QString soubor_;
    QString typ_ = "S";
    QString rangeHook_;
    QStringList rangeBoxes_;
    std::vector<Value> rangeExtra_;
};

/// A text box in which Insert, the space bar and Delete also click the window's buttons Command2, Command3
/// and Command4.
class brtext : public TextBox {
protected:
    bool onKey(QKeyCombination key) override;
};

/// A spinner for a date, or for a count that cannot be negative.
class datspin : public Spinner {
public:
    datspin();
};

} // namespace tavelorn
