#pragma once
// What was wrong with the objects of one level file, said once per kind of fault: a file with
// a hundred thousand broken objects gives a handful of warnings, each with its count and the
// first object ids, instead of one line per object and key.
//
//   ObjectFaults faults("tmx/stage3.tmx");
//   faults.note("no usable key \"scale\"; read as 0", object.id);
//   ...
//   faults.report();   // also done when it goes

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace levelplay {

class ObjectFaults {
  public:
    /// Object ids named in one warning; the rest are counted.
    static constexpr std::size_t kIdsNamed = 5;

    explicit ObjectFaults(std::string_view file) : file_(file) {}
    ~ObjectFaults() { report(); }
    ObjectFaults(const ObjectFaults&) = delete;
    ObjectFaults& operator=(const ObjectFaults&) = delete;

    /// Object `id` has the fault `what` (the same text for the same kind of fault).
    void note(const std::string& what, int id);
    /// Logs one warning per kind noted since the last report, in the order first noted:
    /// "<file>: object id 7: <what>" or "<file>: 3 objects (ids 7, 9, 12): <what>".
    void report();
    /// Kinds noted and not yet reported.
    [[nodiscard]] std::size_t pendingKinds() const { return order_.size(); }

  private:
    struct Kind {
        std::vector<int> ids;  ///< the first kIdsNamed
        std::size_t count = 0;
    };
    std::string file_;
    std::map<std::string, Kind, std::less<>> kinds_;
    std::vector<std::string> order_;
};

}  // namespace levelplay
