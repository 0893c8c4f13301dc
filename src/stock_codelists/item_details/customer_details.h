#pragma once

#include "stock_codelists/item_details/item_detail.h"

namespace tavelorn {

/// A row of an item's discount list: twenty levels where the table has them, else eight.
class slevydet : public ItemDetail {
public:
    explicit slevydet(const DetailCall& call) : ItemDetail(call, "Detail slevníku") {}

private:
    Layout fields() override;
    void initform() override;
};

/// The discount of one customer on an item, from a day on. It is written with the item.
class zslevydet : public ItemDetail {
public:
    explicit zslevydet(const DetailCall& call) : ItemDetail(call, "Zákaznická sleva") {}

private:
    Layout fields() override;
    void initform() override;
};

/// The price of an item for one customer.
class zcenydet : public ItemDetail {
public:
    explicit zcenydet(const DetailCall& call) : ItemDetail(call, "Zákaznická cena") {}

private:
    Layout fields() override;
    void initform() override;
};

/// The price of an item for a customer, written from the customer's side. The owner may pass the code of the
/// item that a new row is for.
class pzcenydet : public detpol {
public:
    explicit pzcenydet(const DetailCall& call) : detpol(call, "Zákaznická cena") {}

private:
    Layout fields() override;
    void initform() override;
    /// The base unit of the row's item, which its price names as none.
    QString baseUnitOfRow();
};

/// The code under which a partner knows an item, with the terms on which it is bought from them.
class pkoddet : public ItemDetail {
public:
    explicit pkoddet(const DetailCall& call) : ItemDetail(call, "Zákaznický kód") {}

private:
    Layout fields() override;
};

/// A kind of packaging of an item, with its weight.
class obaldet : public ItemDetail {
public:
    explicit obaldet(const DetailCall& call);

private:
    Layout fields() override;
};

/// A further description of an item.
class skdpopdet : public ItemDetail {
public:
    explicit skdpopdet(const DetailCall& call) : ItemDetail(call, "Doplňkový popis") {}

private:
    Layout fields() override;
};

} // namespace tavelorn
