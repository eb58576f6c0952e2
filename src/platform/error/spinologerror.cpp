// SPDX-License-Identifier: GPL-2.0-or-later
#include "spinologerror.h"

#include <utility>

// Renders number and description once into UTF-8 bytes, so that what() only returns a pointer,
// valid while the object lives. The text is made from the members, since the parameters are moved
// from, so m_what must stay declared after them.
SpinologError::SpinologError(int number, QString description, QString source, int statement)
    : m_number(number)
    , m_description(std::move(description))
    , m_source(std::move(source))
    , m_statement(statement)
    , m_what(QString(QString::number(m_number) + QLatin1String(" - ") + m_description).toUtf8())
{ }

SpinologError SpinologError::withSource(const QString &source) const
{
    return SpinologError(m_number, m_description, source, m_statement);
}

SpinologError SpinologError::withStatement(int statement) const
{
    return SpinologError(m_number, m_description, m_source, statement);
}

const char *SpinologError::what() const noexcept
{
    return m_what.constData();
}
