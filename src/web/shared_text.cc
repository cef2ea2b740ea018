#include "web/shared_text.h"

#include <functional>
#include <mutex>
#include <shared_mutex>
#include <unordered_set>

namespace web {
namespace {

// Pages are built on the worker threads at the same time. After the first page nearly every
// lookup finds its text, so readers share the lock and only a new text takes it alone.
class TextPool {
 public:
  const std::string* Intern(std::string_view text) {
    {
      std::shared_lock lock(mutex_);
      auto it = texts_.find(text);
      if (it != texts_.end()) return &*it;
    }
    std::unique_lock lock(mutex_);
    return &*texts_.emplace(text).first;  // elements stay where they are when the set grows
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };
  std::shared_mutex mutex_;
  std::unordered_set<std::string, Hash, std::equal_to<>> texts_;
};

TextPool& Pool() {
  static TextPool pool;
  return pool;
}

}  // namespace

SharedText::SharedText() {
  static const std::string kEmpty;
  text_ = &kEmpty;
}

SharedText::SharedText(std::string_view text) : text_(Pool().Intern(text)) {}

}  // namespace web
