/*
 * Turns a failed system call or a failed Qt file operation into an Italian phrase. mstrFileError
 * first decides whether errno belongs to the failure: if so it hands the number to
 * mstrSystemError, and otherwise it words the kind of error that the file device reports. Besides
 * the device, the state it relies on is errno, which later calls can overwrite, so it has to run
 * straight after the operation that failed.
 */
#include "core/systemerror.h"

#include <QFileDevice>

#include <cerrno>

QString mstrSystemError(int intErrno)
{
    const char *text = nullptr;
    // Case labels must differ in value. On Linux EWOULDBLOCK equals EAGAIN and ENOTSUP equals
    // EOPNOTSUPP, so adding either name as a further case would not compile. A number without a
    // case leaves through default, which keeps the number for the user: 9999 gives "errore di
    // sistema n. 9999".
    switch (intErrno) {
    case EPERM: text = "operazione non permessa"; break;
    case ENOENT: text = "il file o la cartella non esiste"; break;
    case EINTR: text = "operazione interrotta"; break;
    case EIO: text = "errore di lettura o di scrittura sul disco"; break;
    case ENXIO: text = "il dispositivo non esiste o non risponde"; break;
    case E2BIG: text = "gli argomenti del programma sono troppo lunghi"; break;
    case ENOEXEC: text = "il file non è un programma che si possa avviare"; break;
    case EBADF: text = "il file non è aperto (errore interno)"; break;
    case EAGAIN: text = "risorsa del sistema momentaneamente non disponibile: riprovare"; break;
    case ENOMEM: text = "memoria insufficiente"; break;
    case EACCES: text = "permesso negato"; break;
    case EFAULT: text = "indirizzo di memoria non valido (errore interno)"; break;
    case EBUSY: text = "il file è in uso da parte di un altro programma"; break;
    case EEXIST: text = "il file esiste già"; break;
    case EXDEV: text = "il file non si può spostare su un altro disco"; break;
    case ENODEV: text = "il dispositivo non consente l'operazione"; break;
    case ENOTDIR: text = "una parte del percorso non è una cartella"; break;
    case EISDIR: text = "è una cartella"; break;
    case EINVAL: text = "argomento non valido"; break;
    case ENFILE: text = "troppi file aperti nel sistema"; break;
    case EMFILE: text = "troppi file aperti dal programma"; break;
    case ETXTBSY: text = "il file è un programma in esecuzione"; break;
    case EFBIG: text = "il file supera la dimensione massima consentita"; break;
    case ENOSPC: text = "spazio esaurito sul disco"; break;
    case ESPIPE: text = "il file non consente di spostarsi al suo interno"; break;
    case EROFS: text = "il disco è di sola lettura"; break;
    case EMLINK: text = "troppi collegamenti al file"; break;
    case EPIPE: text = "il programma che riceveva i dati è terminato"; break;
    case ENAMETOOLONG: text = "il nome del file è troppo lungo"; break;
    case ENOLCK: text = "il sistema non ha blocchi dei file disponibili"; break;
    case ENOSYS: text = "funzione non disponibile nel sistema"; break;
    case ENOTEMPTY: text = "la cartella non è vuota"; break;
    case ELOOP: text = "troppi collegamenti simbolici nel percorso"; break;
    case EOVERFLOW: text = "il file è troppo grande per essere letto"; break;
    case ELIBBAD: text = "una libreria del programma è danneggiata"; break;
    case EOPNOTSUPP: text = "operazione non supportata dal disco o dal file"; break;
    case ETIMEDOUT: text = "tempo scaduto: il disco o la rete non risponde"; break;
    case ESTALE: text = "il file sulla rete non è più disponibile"; break;
    case EDQUOT: text = "spazio concesso all'utente esaurito sul disco"; break;
    case ECANCELED: text = "operazione annullata"; break;
    default: return QStringLiteral("errore di sistema n. %1").arg(intErrno);
    }
    // The default branch has already returned, so text points to a phrase here. The accented
    // letters in the phrases need the UTF-8 decoding.
    return QString::fromUtf8(text);
}

QString mstrFileError(const QFileDevice &file)
{
    // Qt words a failure of the system as the system's text of its number,
    // and one of a check of its own otherwise, whatever number an earlier
    // call left behind. Reading, writing and resizing have no checks of
    // Qt's: a write the disk took in part is told in no words at all, its
    // number that of the write refused.
    const int intErrno = errno;
    // errno is copied before the first call on file, since that call or a later one may change it.
    const QFileDevice::FileError kind = file.error();
    // Zero is excluded because it names no failure and would read "errore di sistema n. 0". With a
    // WriteError and ENOSPC the answer is "spazio esaurito sul disco". With an OpenError and a
    // leftover ENOENT, an errorString that is not the system's text for ENOENT shows that the
    // number is stale, and the answer is "il file non si apre".
    if (intErrno != 0
        && (kind == QFileDevice::NoError || kind == QFileDevice::ReadError || kind == QFileDevice::WriteError
            || kind == QFileDevice::ResizeError || file.errorString() == qt_error_string(intErrno)))
        return mstrSystemError(intErrno);
    const char *text = nullptr;
    // ReadError, WriteError, ResizeError and NoError get here only when errno was 0. There is no
    // default, so a compiler that checks enum switches can point out a kind added later; a value
    // without a case leaves text null, which fromUtf8 turns into a null string.
    switch (file.error()) {
    case QFileDevice::ReadError: text = "errore di lettura del file"; break;
    case QFileDevice::WriteError: text = "errore di scrittura del file"; break;
    case QFileDevice::FatalError: text = "errore grave del file"; break;
    case QFileDevice::ResourceError: text = "risorse del sistema esaurite"; break;
    case QFileDevice::OpenError: text = "il file non si apre"; break;
    case QFileDevice::AbortError: text = "operazione interrotta"; break;
    case QFileDevice::TimeOutError: text = "tempo scaduto"; break;
    case QFileDevice::RemoveError: text = "il file non si elimina"; break;
    case QFileDevice::RenameError: text = "il file non si rinomina"; break;
    case QFileDevice::PositionError: text = "non ci si può spostare nel file"; break;
    case QFileDevice::ResizeError: text = "la dimensione del file non si cambia"; break;
    case QFileDevice::PermissionsError: text = "i permessi del file non si cambiano"; break;
    case QFileDevice::CopyError: text = "il file non si copia"; break;
    case QFileDevice::UnspecifiedError:
    case QFileDevice::NoError: text = "errore sconosciuto del file"; break;
    }
    return QString::fromUtf8(text);
}
