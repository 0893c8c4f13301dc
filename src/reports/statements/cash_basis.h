#pragma once

namespace tavelorn {

class Cursor;

/// The journal as paid: the lines of invoices split over the invoice's payments and dated at them (the VAT
/// counting as paid first, deducted advances as paid at the tax point), every other line as it is. It is
/// shared under DetJuDenik, which stays open until the statement's remover; the cursor has the fields of
/// `source`, the journal of the accounting set.
Cursor& cashBasisJournal(const Cursor& source);

} // namespace tavelorn
