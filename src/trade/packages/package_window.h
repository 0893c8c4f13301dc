#pragma once

#include "trade/packages/package_register.h"

namespace tavelorn {

/// One shipping package (`balikdoklad`): a new one, edited from the start, or a stored one, viewed until
/// "Upravit" locks it for editing. Its items are delivery rows of its partner, or parts of them; a new
/// package may be saved as a series of packages that split its weight and value.
class balikdoklad : public basebalik {
public:
    /// `idbaliku` empty for a new package; `zaklad` the register to go back to.
    balikdoklad(const QString& name, const QString& unit, const QString& idbaliku, bool readOnly,
                const QString& zaklad);

    /// "Vložit": adds the partner's delivery rows that the user chooses.
    void vlozit();
    /// "Zrušit": cancels the current item, after a question.
    void zrusit();
    /// "Opravit", "Položka": the current item in its window (`edipol`).
    void edipol();
    /// "Uložit" while editing, "Upravit" while viewing.
    void uloz();

    /// The items as the grid shows them: the working copy while editing, else the stored ones.
    Cursor& items() { return *items_; }
    /// Adds to the package's totals what an item brings, or takes away with negative amounts.
    void addToTotals(Decimal weight, Decimal value);
    /// The package's identity; empty before its first save (`aktdokl`).
    const QString& aktdokl() const { return aktdokl_; }

    bool editace = false;
    bool jencist = false;
    const QString zaklad;

private:
    Layout layout() override;
    bool initmodul() override;
    bool canClose() override;
    void activated(bool firstTime) override;
    void destrmodul() override;
    QString captionText() const override;

    Layout itemButtons();
    /// The partner's other addresses, of which the chosen one becomes the addressee, and "+" that keeps the
    /// addressee among them; under JINEADRESY of the delivery notes.
    Control& addressBox();
    Control& addressPlus();
    void nactinova();
    void nactidata();
    /// Leaving the partner code: the addressee from the card, or the list when there is no such partner.
    bool takePartner();
    /// Whether the typed number is free in the unit.
    bool numberIsFree(int refusal);
    void showPartnerList();
    /// The checks before a save: 0, or the ULOZENI message that refuses.
    int kontrdata();
    void ulozit();
    bool dokledit();
    void offerPrint(const QString& idbaliku);

    QString aktdokl_;
    /// The working copy of the items while editing (`xali`), else the stored ones (`cursorali`).
    std::optional<Cursor> items_;
    bool locked_ = false;
    QString adresa_;
};

/// The item of a package (`balikdet`): its quantity, weight and value, within what its delivery row still
/// has unpacked.
class balikdet : public detform {
public:
    balikdet(int nrrec, bool readOnly);

    /// "Ulož": the row into the package's copy, its totals changed by the difference.
    void uloz();

private:
    Layout layout() override;
    bool init() override;
    void whenActivated(bool firstTime) override;
    void whenClosed() override;

    balikdoklad& package();
    void unitPrices();
    bool checkQuantity();

    int nrrec_;
    bool readOnly_;
    RecordNumber inCopy_ = 0;
    Decimal jcena;
    Decimal jvaha;
    QString popis_;
};

} // namespace tavelorn
