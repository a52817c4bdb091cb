#pragma once
// The indexes of the survey database: the key columns by which the program
// reads a table's rows. The template builder creates them in every new
// template; the program adds those a file made from an earlier template lacks
// the first time it writes to that file (Connection). Tables and their rows
// are never touched for it.
//
// Only Qt Core: the template builder compiles this file too.
#include <QString>
#include <QStringList>
#include <QVector>

struct SurveyIndex {
    QString name;
    QString table;
    QStringList columns;
};

// Every index, in the order they are made.
const QVector<SurveyIndex>& SurveyIndexes();

// The statement that makes `index` where it is missing.
QString CreateIndexStatement(const SurveyIndex& index);
