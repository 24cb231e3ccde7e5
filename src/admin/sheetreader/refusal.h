#pragma once
// Why the reader refuses a file: the text handed back to the program that
// started it, which shows it under message 103.
#include <stdexcept>
#include <string>

namespace sheetreader {

class ReadRefusal : public std::runtime_error
{
public:
    explicit ReadRefusal(const std::string &why) : std::runtime_error(why) {}
};

// The refusal of a workbook protected by a password, in whatever form
// (an encrypted .xlsx, .xls or .ods): what it is and how to save it so
// that it can be read.
inline ReadRefusal passwordProtected()
{
    return ReadRefusal("Il file non si può leggere: è protetto da una password. Aprirlo nel programma che lo ha "
                       "salvato, togliere la password e salvarlo di nuovo (in Excel: File, Informazioni, Proteggi "
                       "cartella di lavoro, Crittografa con password, lasciando la password vuota; in LibreOffice: "
                       "File, Salva con nome, senza \"Salva con password\").");
}

} // namespace sheetreader
