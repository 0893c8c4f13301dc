/*
 * Runs SELECT given as a command when one of its tokens is FROM; without one runStatement()
 * returns false and runs nothing.
 */
#include "platform/query/module.h"

#include "platform/formula/lexer.h"
#include "platform/formula/registry.h"
#include "platform/query/engine/statement.h"
#include "platform/query/query.h"

namespace tavelorn {
namespace {

bool isStatement(const QString& rest) {
    for (Lexer lexer(rest); !lexer.atEnd();) {
        if (lexer.take().is("FROM"))
            return true;
    }
    return false;
}

bool runStatement(const QString& rest) {
    if (!isStatement(rest))
        return false;
    const QString text = "SELECT " + rest;
    // Checked before run(), so a statement without a target cursor fails before any table is
    // opened.
    if (query::SelectStatement::parse(text).into.isEmpty())
        throw FormulaError("Chybí „INTO CURSOR“", text, static_cast<int>(text.size()));
    Query(text).run();
    return true;
}

} // namespace

void registerQueries(Registry& names) {
    names.commandForm("SELECT", &runStatement);
}

} // namespace tavelorn
