#pragma once
// Machine settings of the application (data folder, first-start flags, last
// user, remembered password, main-window state, company shown at login),
// named by index. They live in an INI file under the user's configuration
// folder, organisation "Norvane", application "MERVO", in the group of the
// installed version ("1.0"). Reading a value that does not exist yet creates
// it with its default.
#include <QString>
#include <QVariant>

// The only root accepted by the two routines.
inline constexpr int kHiveMachine = 2;

// Indexes of the settings.
enum RegIndex : int {
    regFirstRun = 2,
    regWinMainState = 3,
    regDBPath = 5,
    regCompany = 6,
    regPIva = 7,
    regUserName = 9,
    regPsw = 10,
    regSavePsw = 11,
    regDBInstall = 12,
};

// A number setting comes back as a 32-bit number; one whose stored text is
// no whole number of 32 bits comes back empty (not set), and stays stored.
bool mblnGetSetting(int intHive, int intIndex, QVariant &vntValue);
bool mblnSaveSetting(int intHive, int intIndex, const QVariant &vntValue);

// "Software\Norvane\MERVO\<major>.<minor>\" of a version.
QString mstrRegKeyFor(int intMajor, int intMinor);
// The group of the settings file that holds the values of that key.
QString mstrRegGroup();
// True when the settings file holds no value at all (a machine on which the
// application never ran).
bool mblnSettingsAreEmpty();
