#pragma once
// Configuration values beside the machine settings, each under a key of its
// own in the settings file (group of the installed version):
//   DbPassword   the data-file password (default qtlumen_8164, the key of
//                every data file the system ships); never shown or logged;
//   WebSite      the maker's web address, a host name without scheme;
//   SupportMail  the support mail address.
// The last two have no default: they are empty until configured.
#include <QString>

QString mstrConfiguredDbPassword();
QString mstrWebAddress();
QString mstrSupportMail();
