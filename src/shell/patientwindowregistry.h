// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

// The patient windows that ShowPatientForm opens by window key, and the
// factories that make them. Each subsystem registers the factory of its
// windows at start-up; a key without a factory gets a plain window that
// names its key, so that every command that opens a window works meanwhile.
class PatientWindowRegistry
{
public:
    struct Kind
    {
        QString key; // compared exactly, letter case included
        QString formName; // the window's object name
        QString caption; // its designed caption
    };

    // Makes a new window without a parent; the dispatch puts it into the
    // main window and shows it. Its window title is its designed caption.
    using Factory = std::function<QWidget *()>;

    // The window keys, in the order of the dispatch table.
    static const QList<Kind> &kinds();
    // The kind of an exact key; nullptr for a key that opens nothing.
    static const Kind *kind(const QString &key);

    void registerFactory(const QString &key, Factory factory);
    bool hasFactory(const QString &key) const { return m_factories.contains(key); }

    // A new window of the key (the registered one or the plain stand-in);
    // nullptr for a key that opens nothing or a factory that made none.
    QWidget *create(const QString &key) const;

private:
    QHash<QString, Factory> m_factories;
};
