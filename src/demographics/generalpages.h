// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>

#include <array>
#include <functional>

class AttorneyPage;
class FinancialPage;
class GeneralWindowContext;
class OccupationPage;
class QTabWidget;
class QWidget;
class ResponsiblePartyPage;
class UserDefinedPage;

// The General window's pages behind the Personal page: Financial,
// Occupation, Responsible Party, Representing Attorney and User Defined
// Information, each made when its tab is first shown or when the window
// first needs it, so that opening a patient builds only what it shows.
// A page not made yet shows nothing and writes nothing: a save leaves its
// columns as stored.
class GeneralPages : public QObject
{
    Q_OBJECT

public:
    // The pages by the position of their tab on the window's tab control.
    enum Page { Financial = 1, Occupation, ResponsibleParty, Attorney, UserDefined };
    static constexpr std::array<Page, 5> All { Financial, Occupation, ResponsibleParty, Attorney,
        UserDefined };

    // `made` is told of each page (and given it) once it is made, before its
    // tab shows it.
    GeneralPages(GeneralWindowContext &window, QTabWidget *tabs,
        std::function<void(Page, QWidget *)> made, QObject *parent = nullptr);
    ~GeneralPages() override;

    bool isMade(Page page) const { return made(page) != nullptr; }
    // The page if it is made, else null.
    QWidget *made(Page page) const { return m_pages.at(slot(page)); }
    // Makes every page not made yet.
    void makeAll();
    // The page, made now if not yet.
    FinancialPage *financial();
    OccupationPage *occupation();
    ResponsiblePartyPage *responsibleParty();
    AttorneyPage *attorney();
    UserDefinedPage *userDefined();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static std::size_t slot(Page page) { return std::size_t(page - Financial); }
    QWidget *make(Page page);

    GeneralWindowContext &m_window;
    QTabWidget *m_tabs; // not owned: the window's
    std::function<void(Page, QWidget *)> m_made;
    std::array<QWidget *, All.size()> m_pages {}; // children of their tabs once made
};
