#pragma once

#include "platform/forms/lists/combo_box.h"
#include "platform/tables/cursor.h"

namespace tavelorn {

/// A text box that suggests the values of a small shared code list while the user types, and lets them add
/// one. Any text is accepted. The lists are tables in the firm's folder `pathz`, described by OVERCISL there;
/// where a list is missing this is a plain text box.
///
///     field<overtext>(sypohb::fob).suggests("SPZ", "RIDIC").fills("vcislo", "SPZ")
class overtext : public Fluent<overtext, ComboBox> {
public:
    overtext();

    /// The code list and its field that this box takes.
    overtext& suggests(const QString& over_cisel, const QString& over_pole);
    /// Another control of the window, and the field of the chosen row that it receives.
    overtext& fills(const QString& over_vazba, const QString& over_vzb_pole);
    /// The fields shown in the list; all of them unless told otherwise.
    overtext& over_zobrpole(const QStringList& fields);

protected:
    void onDropDown() override;
    void onTyped() override;
    int indexToHighlight() const override { return items().has(0) ? 0 : -1; }
    bool onKey(QKeyCombination key) override;
    Verdict check() override;
    ControlView* createView() override;

private:
    /// False when the list cannot be used.
    bool findList();
    void take(const Record& row);
    void fillLinked(const Record& row);
    void addRow();

    QString over_cisel_, over_pole_, over_vazba_, over_vzb_pole_;
    QStringList shownFields_;
    QString over_zdroj_; // the path of the list, once it has been found
    Record description_; // its row of OVERCISL
};

} // namespace tavelorn
