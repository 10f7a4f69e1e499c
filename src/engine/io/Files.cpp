/*
 * Wraps POSIX file calls so that callers get a result instead of an exception. Saving goes through
 * write_atomic, which makes the folder, fills a temporary file and renames it over the target;
 * remove_stale_temps later clears what interrupted writes left behind. The two are tied by the
 * temporary name, which write_atomic builds and temp_writer takes apart, so its format must change
 * in both places. In the browser, successful writes, renames and removals also end in
 * persist_change.
 */
#include "engine/io/Files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

#include "engine/core/Log.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
// In the browser the data folder lives in memory, loaded from IndexedDB at start: every change
// is written back at once, so closing the tab or reloading never loses a save.
void persist_change() {
#ifdef __EMSCRIPTEN__
    EM_ASM(if (Module.persistSaves) Module.persistSaves(););
#endif
}

// A rename is only lasting once the folder that holds it is flushed too.
void sync_folder(const std::string& dir) {
    // A folder that cannot be opened is passed over: the rename has already happened, so
    // write_atomic still reports success.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// "<name>.<pid>.temp", the temporary file of a write by process pid.
bool temp_writer(const std::string& name, int& pid) {
    const std::string suffix = ".temp";
    // Refusing a bare ".temp" as well keeps end at 1 or more, so end - 1 below cannot wrap around.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    size_t end = name.size() - suffix.size();
    size_t start = name.find_last_of('.', end - 1);
    // For "save.json.412.temp" end is 13 and start is 9, which leaves "412". A name with nothing
    // before the pid or no digits is refused, and at most nine digits keep value inside an int.
    if (start == std::string::npos || start == 0 || start + 1 == end || end - start - 1 > 9) return false;
    int value = 0;
    for (size_t i = start + 1; i < end; ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        value = value * 10 + (name[i] - '0');
    }
    pid = value;
    return true;
}

bool process_alive(int pid) {
#ifdef __EMSCRIPTEN__
    (void)pid;
    return false;  // one page, one game: a temporary file found at start is always a leftover
#else
    // For kill, 0 and negative numbers mean process groups, not one process.
    if (pid <= 0) return false;
    // Signal 0 delivers nothing and only tests for the process; EPERM means it exists but belongs
    // to another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
#endif
}
}  // namespace

bool Files::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool Files::is_dir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Files::make_dirs(const std::string& path) {
    if (path.empty() || is_dir(path)) return true;
    std::string parent = dirname(path);
    // Parents come first: "a/b/c" makes "a", then "a/b", then itself. The comparison with path
    // ends the recursion at "/", which is its own dirname.
    if (!parent.empty() && parent != path && !make_dirs(parent)) return false;
    // For "a/b/" the recursion has just made "a/b", so this mkdir meets EEXIST, which is no
    // failure.
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
    return true;
}

bool Files::remove(const std::string& path) {
    bool ok = ::unlink(path.c_str()) == 0;
    if (ok) persist_change();
    return ok;
}

bool Files::rename(const std::string& from, const std::string& to) {
    bool ok = ::rename(from.c_str(), to.c_str()) == 0;
    if (ok) persist_change();
    return ok;
}

bool Files::read_text(const std::string& path, std::string& out, size_t max_bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buf[16384];
    size_t n;
    bool too_large = false;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        // Comparing with the room left avoids an overflowing sum, and out never grows past
        // max_bytes, so the subtraction cannot wrap. With a limit of 20000, a first block of 16384
        // leaves room for 3616; a file of exactly the limit still passes.
        if (n > max_bytes - out.size()) {
            too_large = true;
            break;
        }
        out.append(buf, n);
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before fclose.
    bool ok = !too_large && !std::ferror(f);
    std::fclose(f);
    if (too_large) {
        log_warning("%s holds more than %zu bytes; not read", path.c_str(), max_bytes);
        out.clear();
    }
    return ok;
}

bool Files::write_atomic(const std::string& path, const std::string& data) {
    std::string error;
    if (write_atomic(path, data, error)) return true;
    log_warning("cannot write %s: %s", path.c_str(), error.c_str());
    return false;
}

bool Files::write_atomic(const std::string& path, const std::string& data, std::string& error) {
    std::string dir = dirname(path);
    if (!dir.empty() && !make_dirs(dir)) {
        error = std::string("cannot create folder ") + dir + ": " + std::strerror(errno);
        return false;
    }
    // The pid keeps two processes saving the same path out of each other's temporary file.
    std::string tmp = path + "." + std::to_string(::getpid()) + ".temp";
    // Whatever stands at the temporary name is an earlier write's leftover, or a link someone
    // put there: either way it goes, and the file is made new.
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    int fault = 0;
    // write may take only part of the data, so each round continues from done; an interrupted call
    // is simply repeated.
    while (done < data.size()) {
        ssize_t w = ::write(fd, data.data() + done, data.size() - done);
        if (w <= 0) {
            if (w < 0 && errno == EINTR) continue;
            // A write that takes nothing without an error is a full disk.
            fault = w < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(w);
    }
    // The data must be flushed before the rename, or a crash could leave the new name on
    // incomplete contents. Each step runs only while fault is 0, except close, which must release
    // the descriptor anyway; the first error is the one reported.
    if (!fault && ::fsync(fd) != 0) fault = errno;
    if (::close(fd) != 0 && !fault) fault = errno;
    if (!fault && ::rename(tmp.c_str(), path.c_str()) != 0) fault = errno;
    if (fault) {
        error = std::strerror(fault);
        ::unlink(tmp.c_str());
        return false;
    }
    sync_folder(dir.empty() ? "." : dir);
    persist_change();
    return true;
}

int Files::remove_stale_temps(const std::string& dir) {
    int removed = 0;
    time_t now = ::time(nullptr);
    for (const std::string& name : list_dir(dir)) {
        int pid = 0;
        if (!temp_writer(name, pid)) continue;
        std::string path = join(dir, name);
        struct stat st {};
        // lstat looks at a link itself, not at its target, so the age belongs to the entry that
        // unlink would remove.
        if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        // Age overrides a living pid because the system may have given the number to another
        // process. At exactly 600 seconds a file is not yet old.
        bool old = now - st.st_mtime > STALE_SECONDS;
        if (!old && process_alive(pid)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    if (removed > 0) {
        log_warning("removed %d unfinished temporary file(s) from %s", removed, dir.c_str());
        persist_change();
    }
    return removed;
}

std::vector<std::string> Files::list_dir(const std::string& path) {
    std::vector<std::string> out;
    DIR* d = ::opendir(path.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        out.emplace_back(e->d_name);
    }
    ::closedir(d);
    // readdir promises no order; sorting by bytes makes the result repeatable, with "a10" before
    // "a2".
    std::sort(out.begin(), out.end());
    return out;
}

std::string Files::join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

std::string Files::dirname(const std::string& path) {
    size_t p = path.find_last_of('/');
    // "a.txt" gives "", "/a" gives "/" and "a/b" gives "a"; make_dirs relies on the path getting
    // shorter.
    if (p == std::string::npos) return "";
    if (p == 0) return "/";
    return path.substr(0, p);
}
