#pragma once

#include "ui/windows/mainform.h"
#include "wire/stock/stock_card.h"

namespace tavelorn {

/// "Karta zásob" (`qvt03`): one wire material's stock at one location for one month, read once as it
/// opens. Rod shows its weights split into pickled and unpickled material by kind of movement, any other
/// material its receipts and issues per document series.
class qvt03 : public mainform {
public:
    /// The material is the first card whose code begins with `inKod`; `inMesic` is of the year of the
    /// working date.
    qvt03(const QString& inJmeno, const QString& inKod, const QString& inLokace, int inMesic);

    const RodCard& rod() const { return rod_; }

private:
    Layout layout() override;
    bool init() override;

    Layout rodPage();
    Layout coilPage();
    void listCoil(const CoilCard& card);

    StockCardRequest request_;
    bool rodKind_ = false;
    RodCard rod_;
    QString kod_;
    QString popis_;
    Cursor dokl_;
};

/// What the stock card is opened for, asked in a small window before it ("Karta zásob"), filled with what
/// was asked last in this run of the program.
class qvt03v : public mainform {
public:
    explicit qvt03v(const QString& name);

private:
    Layout layout() override;
    bool init() override;

    void show();

    QString kod_;
    QString lokace_;
    int mesic_ = 0;
};

} // namespace tavelorn
