#include "platform/query/module.h"

#include "platform/formula/lexer.h"
#include "platform/formula/registry.h"
#include "platform/query/engine/statement.h"
#include "platform/query/query.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

bool isStatement(const QString& rest) {
    for (Lexer lexer(rest); !lexer.atEnd();) {
        if (lexer.take().is("FROM"))
            return true;
    }
    return false;
}

/// `SELECT alias`, or `SELECT (formula)` for an alias held in a text.
void selectArea(const QString& rest) {
    const Formula area(rest);
    Lexer lexer(rest);
    const bool isWrittenOut = lexer.take().kind == Token::Kind::Name && lexer.atEnd();
    workAreas::select(isWrittenOut ? rest : area.evaluate().as<QString>());
}

void select(const QString& rest) {
    if (!isStatement(rest))
        return selectArea(rest);
    const QString text = "SELECT " + rest;
    if (query::SelectStatement::parse(text).into.isEmpty())
        throw FormulaError("Chybí „INTO CURSOR“", text, static_cast<int>(text.size()));
    Query(text).run();
}

} // namespace

void registerQueries(Registry& names) {
    names.command("SELECT", &select);
}

} // namespace tavelorn
