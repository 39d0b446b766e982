#pragma once

#include <string>

// What the conversion program may change on disk, where the kernel offers
// Landlock: it may create, write, truncate, rename or remove nothing but in
// its working folder and the unfinished output it is handed (and it may
// write to /dev/null); it reads as before. A list of allowed options says what a profile means; this holds
// where the list misses an option that makes an encoder write a file.
// The rules are made by the run; the child takes them on between fork and
// exec, where only system calls may be made.
class TcConfine
{
public:
    TcConfine() = default;
    ~TcConfine();
    TcConfine(const TcConfine&) = delete;
    TcConfine& operator=(const TcConfine&) = delete;

    // The rules for a program working in the folder held by workFd and
    // writing the file held by outputFd. False where the kernel has no
    // Landlock or refuses it (*why says so): the program runs unconfined,
    // as before.
    bool prepare(int workFd, int outputFd, std::string* why);
    // The rules' descriptor, -1 when there are none.
    int rules() const { return m_rules; }
    // The kernel's Landlock version, 0 where it has none.
    static int KernelVersion();

    // In the child: takes the rules on for itself and what it executes.
    // Async-signal-safe. False when the kernel refused them.
    static bool Apply(int rules);

    // Tests: prepare hands out a descriptor that holds no rules, as if made
    // for this kernel, so that the kernel refuses them in the child.
    static void SetRulesRefusedForTests(bool refused);

private:
    int m_rules = -1;
};
