#pragma once

namespace tavelorn {

class CarryOver;

/// Gives every user of the open firm a row in the next firm, with the password that they have, and the
/// rights rows that the next firm lacks (PRENESUZIV). Rows that the next firm has stay as they are there.
/// A template stays a template, and an expired or blocked user stays so; all others may log in.
void PRENESUZIV(const CarryOver& frame);

} // namespace tavelorn
