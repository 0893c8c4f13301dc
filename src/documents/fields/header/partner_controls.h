#pragma once

#include "documents/fields/header/header_field.h"
#include "platform/forms/controls/button.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
class EditedDocument;
}

namespace tavelorn {

/// The partner code of a header: a changed partner is credit-checked under KREDITINFO, handed to the unit's
/// PRKODFCE and to the PRKOD hook, and then stands on every item.
class dokprkod : public Fluent<dokprkod, HeaderTextBox> {
public:
    dokprkod();

    /// The next entry comes from the partner list (`zcisel`), so that the chosen code counts as a change.
    void comesFromList() { fromList_ = true; }

protected:
    void onEnter() override;
    Verdict check() override;
    std::vector<Value> hookArguments() override;
    Verdict checkAfterHook() override;
    void onLeave() override;

private:
    bool passesCreditCheck(bool changed);

    bool pending_ = false;
    bool fromList_ = false;
    bool changed_ = false;
    /// The partner whose credit was tested last (`prkodinfodluh`), so that it is not tested again.
    QString creditChecked_;
};

/// The partner code as a searching combo of the partner unit's partners; whatever the hook answers, a partner
/// that the list has is taken.
class dokprkod1 : public novecombo {
public:
    dokprkod1();

protected:
    void onPlaced() override;
    Verdict check() override;
};

/// The partner unit, shown under ZMENPRNO: another unit empties the partner code.
class dokprno : public maincombo {
public:
    dokprno();

protected:
    void onPlaced() override;
    void onEnter() override;
    Verdict check() override;

private:
    QString atEntry_;
};

/// "..." beside the partner code: the partner list, whose choice is entered into the code.
class dokprcisl : public Button {
public:
    dokprcisl();

    void click() override;
};

/// Sets every item of the document to the header's partner, marked changed, keeping the current item.
void partnerToItems(EditedDocument& doc);

} // namespace tavelorn
