#pragma once
// Scratch lists lent out and given back, so code that needs a short list on a path that may run again
// inside itself (a handler switching off another object, an exit handler removing another collider)
// allocates nothing once warm. A lent list is empty; it goes back when its Lent handle ends.
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class T> class ListLender {
public:
    class Lent {
    public:
        Lent(ListLender& owner, std::unique_ptr<std::vector<T>> list)
            : owner_(owner), list_(std::move(list)) {}
        Lent(const Lent&) = delete;
        Lent& operator=(const Lent&) = delete;
        ~Lent() {
            list_->clear();
            owner_.spare_.push_back(std::move(list_));
        }
        std::vector<T>& operator*() { return *list_; }
        std::vector<T>* operator->() { return list_.get(); }

    private:
        ListLender& owner_;
        std::unique_ptr<std::vector<T>> list_;
    };

    /// An empty list, this lender's again when the handle ends (the lender must outlive it).
    Lent Lend() {
        if (spare_.empty()) return Lent(*this, std::make_unique<std::vector<T>>());
        auto list = std::move(spare_.back());
        spare_.pop_back();
        return Lent(*this, std::move(list));
    }

private:
    std::vector<std::unique_ptr<std::vector<T>>> spare_;
};

} // namespace engine
