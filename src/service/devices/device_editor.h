#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

class SideList;

/// The editor `szcied` of one serviced device ("Definice servisovaného zařízení"): its type, serial number,
/// customer, dates and counter, its thirty free component fields, its extra properties and, by right, its
/// component rows and dated price lists, which are saved with it.
class szcied : public baseedit {
public:
    explicit szcied(const EditorCall& call);

private:
    Layout fields() override;
    /// "Rozklad", offered by the module's right ROZKLCISL.
    Layout actions() override;
    void initform() override;
    bool checkRow() override;

    Layout basicsPage();
    Layout componentFieldsPage();
    Layout componentsPage();
    Layout pricesPage();
    Layout dealer();
    Layout priceCategory();

    /// The type's description follows a known type code.
    bool takeType();
    void pickType();
    /// An unknown partner code opens the partners of its unit instead.
    bool checkPartner();
    void pickPartnerCode();
    bool checkSerialNumber();
    void pickComponent(int slot);
    /// The caption of free field n, which the user's columns of the list may rename.
    QString componentCaption(int slot) const;

    /// The components of the type's breakdown that the device does not list yet join its component rows.
    void takeBreakdown();
    SideList* componentRows();

    QString partnerUnit() const;
    bool isWorkType() const;
};

} // namespace tavelorn
