#pragma once
// Tells a test the moment a connection of this process is refused a lock of
// a file because another process holds one in the way: the first attempt
// of a wait for the lock (SQLITE_LOCK_RESERVED, the write lock, by default;
// SQLITE_LOCK_SHARED, the read lock), whatever the code waiting and however
// it waits.
//
// While the watch lives, every file opened through SQLite in this process
// passes through a thin layer over the system's own file layer (made the
// default one), which hands each call on unchanged and only looks at the
// answers to the locks asked for. fnRefused runs once, from inside the
// refused attempt, on the thread of the waiting statement: it must not use
// the data file. Connections opened before the watch are not watched;
// those opened under it (the pool's too) are closed when it ends.
#include "core/db.h"

#include <sqlite3.h>

#include <functional>
#include <utility>

class LockRefusalWatch
{
public:
    explicit LockRefusalWatch(std::function<void()> fnRefused, int intLevel = SQLITE_LOCK_RESERVED)
    {
        mDbPoolClear();
        state().fnRefused = std::move(fnRefused);
        state().intLevel = intLevel;
        state().intRefusals = 0;
        sqlite3_vfs *real = sqlite3_vfs_find(nullptr);
        state().real = real;
        m_vfs = *real;
        m_vfs.zName = "lockrefusalwatch";
        m_vfs.szOsFile = int(sizeof(WatchedFile)) + real->szOsFile;
        m_vfs.xOpen = &LockRefusalWatch::open;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~LockRefusalWatch()
    {
        mDbPoolClear();
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(state().real, 1);
        state().fnRefused = nullptr;
    }
    LockRefusalWatch(const LockRefusalWatch &) = delete;
    LockRefusalWatch &operator=(const LockRefusalWatch &) = delete;

    // How many attempts for the lock were refused.
    int refusals() const { return state().intRefusals; }

private:
    struct WatchedFile
    {
        sqlite3_file base;
        sqlite3_file *real;
    };
    struct State
    {
        sqlite3_vfs *real = nullptr;
        std::function<void()> fnRefused;
        int intLevel = SQLITE_LOCK_RESERVED;
        int intRefusals = 0;
    };
    static State &state()
    {
        static State s;
        return s;
    }
    static sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<WatchedFile *>(f)->real; }

    static int lock(sqlite3_file *f, int intLevel)
    {
        const int rc = real(f)->pMethods->xLock(real(f), intLevel);
        if (rc == SQLITE_BUSY && intLevel == state().intLevel && state().intRefusals++ == 0
            && state().fnRefused)
            state().fnRefused();
        return rc;
    }

    static const sqlite3_io_methods *methods()
    {
        static const sqlite3_io_methods m = {
            3,
            [](sqlite3_file *f) {
                const int rc = real(f)->pMethods->xClose(real(f));
                f->pMethods = nullptr;
                return rc;
            },
            [](sqlite3_file *f, void *p, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), p, n, at); },
            [](sqlite3_file *f, const void *p, int n, sqlite3_int64 at) {
                return real(f)->pMethods->xWrite(real(f), p, n, at);
            },
            [](sqlite3_file *f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
            [](sqlite3_file *f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
            [](sqlite3_file *f, sqlite3_int64 *size) { return real(f)->pMethods->xFileSize(real(f), size); },
            &LockRefusalWatch::lock,
            [](sqlite3_file *f, int level) { return real(f)->pMethods->xUnlock(real(f), level); },
            [](sqlite3_file *f, int *out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
            [](sqlite3_file *f, int op, void *arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
            [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); },
            [](sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
            [](sqlite3_file *f, int page, int size, int extend, void volatile **p) {
                return real(f)->pMethods->xShmMap(real(f), page, size, extend, p);
            },
            [](sqlite3_file *f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            },
            [](sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); },
            [](sqlite3_file *f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); },
            [](sqlite3_file *f, sqlite3_int64 at, int n, void **p) {
                return real(f)->pMethods->xFetch(real(f), at, n, p);
            },
            [](sqlite3_file *f, sqlite3_int64 at, void *p) { return real(f)->pMethods->xUnfetch(real(f), at, p); },
        };
        return &m;
    }

    static int open(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
    {
        auto *w = reinterpret_cast<WatchedFile *>(f);
        w->real = reinterpret_cast<sqlite3_file *>(w + 1);
        sqlite3_vfs *r = state().real;
        const int rc = r->xOpen(r, name, w->real, flags, outFlags);
        // The version of the system's layer: a call it lacks is never made.
        w->base.pMethods = w->real->pMethods && w->real->pMethods->iVersion >= 3 ? methods() : nullptr;
        if (w->real->pMethods && !w->base.pMethods)
            w->real->pMethods->xClose(w->real);
        return w->base.pMethods || rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }

    sqlite3_vfs m_vfs{};
};
