// The fuzzer's program. One run of a control and a seed happens in a child process of its own
// (`--control NAME --seed N --steps K [--skip a,b,...]`), which ends with an exit code naming the
// event: 0 nothing, 3 a crash, 4 a step that took over 2 s, 5 a broken invariant, each reported
// with the last steps. The driver runs children:
//   --short          a fixed set of seeds for every control (what `make test` runs)
//   --seconds S      seeds round-robin over the controls for S seconds; every event is reduced to the
//                    fewest steps that still show it and printed with its figures
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_session.h"

namespace {

using tarnfuzz::Event;

// Works in two roles, chosen in main. As driver, RunRound starts this same executable for a
// control and a seed through RunChildProcess, reads the exit code and captured output, and lets
// Reduce rerun a failing seed with fewer steps. As child, RunChild plays one Session on the main
// thread, while Watchdog on a second thread and two exception handlers look for hangs and crashes.
// These meet in ReportAndExit, which ends the process on the spot. The globals tell them which
// step is running; -1 means none.
volatile LONG g_step = -1;
volatile DWORD g_stepStart = 0;
const char* g_controlName = "";
uint32_t g_seed = 0;

// Can run on the watchdog thread or inside an exception handler, so it ends the process without
// unwinding. TerminateProcess does not flush stdio; without the fflush the EVENT line that the
// driver parses could be lost.
void ReportAndExit(Event event, const char* what) {
    std::printf("EVENT %s control=%s seed=%u step=%ld: %s\n", event == Event::Crash ? "crash" : event == Event::Hang ? "hang" : "invariant",
                g_controlName, g_seed, static_cast<long>(g_step), what);
    if (tarnfuzz::Session* s = tarnfuzz::CurrentSession()) s->DumpLog();
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(event));
}

// Finds the module that contains the address and compares it with the library's handle. The
// UNCHANGED_REFCOUNT flag means there is no reference to release. An address outside every module,
// or a library that is not loaded, gives false.
bool InLibrary(void* address) {
    HMODULE library = GetModuleHandleA("TARNLIB.DLL");
    HMODULE owner = nullptr;
    return library && GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                         static_cast<LPCSTR>(address), &owner) && owner == library;
}

// The library raises no exceptions of its own: any fault in its code is a crash, even one the
// system would catch further up. Faults elsewhere count only when nothing handles them.
LONG CALLBACK FirstChance(EXCEPTION_POINTERS* info) {
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    if ((code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_INT_DIVIDE_BY_ZERO || code == EXCEPTION_STACK_OVERFLOW ||
         code == EXCEPTION_ILLEGAL_INSTRUCTION) && InLibrary(info->ExceptionRecord->ExceptionAddress)) {
        char what[160];
        // For an access violation the second parameter is the data address that was touched;
        // exceptions with fewer parameters print a null address.
        std::snprintf(what, sizeof what, "exception 0x%08lX in the library at %p (address 0x%p)", code,
                      info->ExceptionRecord->ExceptionAddress,
                      reinterpret_cast<void*>(info->ExceptionRecord->NumberParameters > 1 ? info->ExceptionRecord->ExceptionInformation[1] : 0));
        ReportAndExit(Event::Crash, what);
    }
    // Leaves the exception to other handlers; if none takes it, Unhandled reports it.
    return EXCEPTION_CONTINUE_SEARCH;
}

LONG WINAPI Unhandled(EXCEPTION_POINTERS* info) {
    char what[120];
    std::snprintf(what, sizeof what, "unhandled exception 0x%08lX at %p", info->ExceptionRecord->ExceptionCode,
                  info->ExceptionRecord->ExceptionAddress);
    ReportAndExit(Event::Crash, what);
    return EXCEPTION_EXECUTE_HANDLER;
}

HANDLE g_mainThread = nullptr;

// Where the stuck thread is: the module and offset of its instruction pointer, sampled a few times.
std::string WhereStuck() {
    std::string where;
    for (int i = 0; i < 3 && g_mainThread; ++i) {
        if (SuspendThread(g_mainThread) == static_cast<DWORD>(-1)) break;
        CONTEXT context{};
        context.ContextFlags = CONTEXT_CONTROL;
        GetThreadContext(g_mainThread, &context);
        // Resumed before the module lookups and string work below: the stopped thread may hold the
        // heap or loader lock, and this thread would then wait for it forever.
        ResumeThread(g_mainThread);
#ifdef _WIN64
        void* ip = reinterpret_cast<void*>(context.Rip);
#else
        void* ip = reinterpret_cast<void*>(context.Eip);
#endif
        HMODULE owner = nullptr;
        char name[MAX_PATH] = "?";
        if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               static_cast<LPCSTR>(ip), &owner))
            GetModuleFileNameA(owner, name, MAX_PATH);
        const char* base = std::strrchr(name, '\\');
        char line[MAX_PATH + 40];
        // Without an owning module the name stays ? and the offset is counted from zero.
        std::snprintf(line, sizeof line, " %s+0x%lx", base ? base + 1 : name,
                      static_cast<unsigned long>(static_cast<char*>(ip) - reinterpret_cast<char*>(owner)));
        where += line;
        Sleep(50);
    }
    return where;
}

DWORD WINAPI Watchdog(void*) {
    LONG seen = -2;
    for (;;) {
        Sleep(100);
        const LONG step = g_step;
        if (step != seen) {
            seen = step;
            continue;
        }
        // Reached only when two polls in a row saw the same step. The unsigned difference stays
        // right when the tick count wraps, and the test for -1 keeps set-up and tear-down of the
        // session out of the time limit.
        if (step >= 0 && GetTickCount() - g_stepStart > 2000) {
            const std::string what = "one step took over 2 s; the thread was at" + WhereStuck();
            ReportAndExit(Event::Hang, what.c_str());
        }
    }
}

const tarnfuzz::ControlDriver* DriverNamed(const std::string& name) {
    for (const auto& d : tarnfuzz::Drivers())
        if (name == d.name) return &d;
    return nullptr;
}

// ---- child --------------------------------------------------------------------------------

void Tick(int step) {
    // The time is stored before the step number; in the other order the watchdog could see a new
    // step with the old step's time.
    g_stepStart = GetTickCount();
    g_step = step;
}

// Returns only for a run without an event (0) or a library that does not load (2); reported events
// leave through ReportAndExit. The exception handlers go in first, so a fault while the library
// loads is reported too.
int RunChild(const tarnfuzz::ControlDriver& driver, uint32_t seed, int steps, const std::set<int>& skipped) {
    g_controlName = driver.name;
    g_seed = seed;
    AddVectoredExceptionHandler(1, FirstChance);
    SetUnhandledExceptionFilter(Unhandled);
    // A system error box would keep the child waiting for a click until the driver's deadline.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    if (!LoadLibraryA("TARNLIB.DLL")) return 2;
    // GetCurrentThread gives a pseudo handle that means whichever thread uses it, so the watchdog
    // needs this real duplicate to suspend the main thread.
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &g_mainThread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    // Closing the handle does not stop the thread, which runs until the process ends.
    CloseHandle(CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr));
    tarnfuzz::Session session(driver, seed, skipped);
    const Event event = session.Run(steps, Tick);
    if (event == Event::Invariant) ReportAndExit(Event::Invariant, session.failure.c_str());
    g_step = -1;
    std::printf("SENT %llu\n", static_cast<unsigned long long>(session.sent));
    return 0;
}

// ---- driver -------------------------------------------------------------------------------

struct ChildResult {
    int code = 0;
    std::string output;
};

// The child writes to a file; the driver keeps answering messages while it waits, since a child's
// activation changes are sent to every thread's windows and would wait for a blocked driver.
ChildResult RunChildProcess(const std::string& arguments) {
    char path[MAX_PATH], folder[MAX_PATH], outputName[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, "fz", 0, outputName);
    std::string command = std::string("\"") + path + "\" " + arguments;
    // TRUE makes the file handle inheritable; with the inherit flag of CreateProcessA it lets the
    // child write its stdout and stderr there.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE output = CreateFileA(outputName, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_TEMPORARY, nullptr);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = output;
    PROCESS_INFORMATION pi{};
    ChildResult result;
    const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    CloseHandle(output);
    if (!started) {
        result.code = 2;
        return result;
    }
    // Two minutes for the whole child, a backstop beside its own watchdog. The signed difference
    // below stays right when the tick count wraps.
    const DWORD deadline = GetTickCount() + 120000;
    // Wakes when the child ends, a message arrives or 200 ms pass, so the deadline is checked even
    // if nothing happens.
    while (MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 200, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        if (static_cast<int>(deadline - GetTickCount()) < 0) {
            // 4 is the code that EventName calls a hang. The loop goes on until the process has
            // really ended, so the exit code and file are final when read.
            TerminateProcess(pi.hProcess, 4);
            result.output += "EVENT hang: the child did not end\n";
        }
    }
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    result.code = static_cast<int>(code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    if (FILE* f = std::fopen(outputName, "rb")) {
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) result.output.append(buffer, got);
        std::fclose(f);
    }
    DeleteFileA(outputName);
    return result;
}

// Builds what main parses back, for example --control NAME --seed 2 --steps 400 --skip 0,1,7.
std::string ChildArguments(const char* control, uint32_t seed, int steps, const std::set<int>& skipped) {
    std::string a = std::string("--control ") + control + " --seed " + std::to_string(seed) + " --steps " + std::to_string(steps);
    if (!skipped.empty()) {
        a += " --skip ";
        bool first = true;
        for (int s : skipped) {
            if (!first) a += ",";
            a += std::to_string(s);
            first = false;
        }
    }
    return a;
}

// atoi stops at the colon, so " step=37:" gives 37. The result is -1 when no step was printed and
// also when the event fell outside a step; Reduce then returns the run as it was found.
int EventStep(const std::string& output) {
    const size_t at = output.find(" step=");
    return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + 6);
}

// Skips ever larger sets of earlier steps while the same kind of event still happens.
ChildResult Reduce(const char* control, uint32_t seed, const ChildResult& found) {
    const int last = EventStep(found.output);
    if (last < 0) return found;
    std::set<int> skipped;
    ChildResult best = found;
    // Chunks down to a 64th of the run, within a minute: enough to show the steps that matter.
    const DWORD end = GetTickCount() + 60000;
    // For an event at step 399 finest is 6 and the chunks are 200, 100, 50, 25, 12 and 6. The
    // minimum of 1 ends the loop before chunk reaches 0, where start would no longer advance.
    const int finest = last / 64 > 1 ? last / 64 : 1;
    for (int chunk = (last + 1) / 2; chunk >= finest; chunk /= 2) {
        for (int start = 0; start < last && static_cast<int>(end - GetTickCount()) > 0; start += chunk) {
            std::set<int> trial = skipped;
            for (int i = start; i < start + chunk && i < last; ++i) trial.insert(i);
            if (trial.size() == skipped.size()) continue;
            // The child runs up to and including the step of the event, which itself is never in
            // the trial set.
            ChildResult r = RunChildProcess(ChildArguments(control, seed, last + 1, trial));
            // Only the exit code is compared, so the step and text of the event may differ from
            // those first found.
            if (r.code == found.code) {
                skipped = trial;
                best = r;
            }
        }
    }
    std::printf("  reduced to %d of %d steps (seed %u, skipping %zu)\n", last + 1 - static_cast<int>(skipped.size()), last + 1,
                seed, skipped.size());
    return best;
}

const char* EventName(int code) {
    switch (code) {
        case 3: return "crash";
        case 4: return "hang";
        case 5: return "invariant";
        default: return "child failure";
    }
}

// A short round runs seeds 1 to 3 with 400 steps per control and ignores the seconds. A timed
// round runs 3000 steps per child and checks the clock before each one, so it can overrun by one
// child and its reduction.
int RunRound(bool shortRound, int seconds) {
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000u;
    std::map<std::string, unsigned long long> sent;
    std::map<std::string, std::map<std::string, int>> events;
    std::set<std::string> reported;
    int failures = 0, runs = 0;
    for (uint32_t seed = 1;; ++seed) {
        if (shortRound && seed > 3) break;
        for (const auto& d : tarnfuzz::Drivers()) {
            if (!shortRound && static_cast<int>(end - GetTickCount()) <= 0) goto done;
            const int steps = shortRound ? 400 : 3000;
            ChildResult r = RunChildProcess(ChildArguments(d.name, seed, steps, {}));
            std::fprintf(stderr, "%s seed %u: %s\n", d.name, seed, r.code ? EventName(r.code) : "clean");
            ++runs;
            const size_t at = r.output.find("SENT ");
            // SENT is printed after the last step, so a child stopped by an event during its steps
            // adds nothing to the total.
            if (at != std::string::npos) sent[d.name] += std::strtoull(r.output.c_str() + at + 5, nullptr, 10);
            if (r.code == 0) continue;
            ++failures;
            ++events[d.name][EventName(r.code)];
            // From an EVENT line this keeps the control, the kind and the text from the first
            // colon on. Seed and step stand before that colon, so another seed that ends with the
            // same text has the same signature and is not reduced again.
            const std::string signature = std::string(d.name) + EventName(r.code) + r.output.substr(0, r.output.find('\n')).substr(
                r.output.find(':') == std::string::npos ? 0 : r.output.find(':'));
            std::printf("%s", r.output.c_str());
            if (!shortRound && reported.insert(signature).second) std::printf("%s", Reduce(d.name, seed, r).output.c_str());
        }
    }
done:
    for (const auto& d : tarnfuzz::Drivers()) {
        std::printf("%-16s %12llu messages", d.name, sent[d.name]);
        for (const auto& [name, count] : events[d.name]) std::printf("  %s %d", name.c_str(), count);
        std::printf("\n");
    }
    std::printf("%d passed, %d failed\n", runs - failures, failures);
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string control;
    uint32_t seed = 1;
    int steps = 400, seconds = 0;
    bool shortRound = false;
    std::set<int> skipped;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option at the end of the line gets an empty value, which the number options read as
        // 0.
        const char* next = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--control") control = next, ++i;
        else if (a == "--seed") seed = static_cast<uint32_t>(std::strtoul(next, nullptr, 10)), ++i;
        else if (a == "--steps") steps = std::atoi(next), ++i;
        else if (a == "--seconds") seconds = std::atoi(next), ++i;
        else if (a == "--short") shortRound = true;
        else if (a == "--skip") {
            // Reads 3,17 as 3 and 17: atoi stops at the comma, the inner loop finds it and the
            // step over it lets the outer loop move on.
            for (const char* p = next; *p;) {
                skipped.insert(std::atoi(p));
                while (*p && *p != ',') ++p;
                if (*p == ',') ++p;
            }
            ++i;
        }
    }
    // Takes precedence over the driver modes. An unknown name gives 2, which EventName shows as a
    // child failure.
    if (!control.empty()) {
        const tarnfuzz::ControlDriver* driver = DriverNamed(control);
        return driver ? RunChild(*driver, seed, steps, skipped) : 2;
    }
    if (shortRound || seconds > 0) return RunRound(shortRound, seconds);
    std::printf("usage: fuzz_controls --short | --seconds S | --control NAME --seed N --steps K [--skip a,b]\n");
    return 2;
}
