// A control array: members of one kind and name, told apart by Index, loaded and unloaded at run time;
// a handler wired once serves every member, present and future, and gets the member's Index.
// Members are controls (widgets) or menu items.
#pragma once

#include "platform/ui/Handlers.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

namespace korva::ui {

template <class T>
class ControlArray {
public:
    // The array's first member gets `firstIndex`, with `parent` as its container (its menu for items).
    template <class Parent>
    ControlArray(Parent* parent, const QString& name, int16_t firstIndex = 0)
        : m_name(name)
    {
        add(firstIndex, new T(parent));
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;
    // The members are the window's children and outlive the array while the window is destroyed
    // (a member losing the focus then still signals): handlers wired through `on` run no more.
    ~ControlArray() { *m_alive = false; }

    // The member with that index, nullptr when none is loaded.
    T* operator()(int16_t index) const
    {
        const auto it = m_members.find(index);
        return it == m_members.end() ? nullptr : it->second.data();
    }
    T* operator[](int16_t index) const { return (*this)(index); }

    // Loads a new member like the lowest-indexed one, wired to every handler: a control starts hidden,
    // a menu item goes after the last item of the array. Returns nullptr when the index is taken or no
    // member is left to copy.
    T* Load(int16_t index)
    {
        T* model = (*this)(LBound());
        if (m_members.count(index) || index < 0 || !model)
            return nullptr;
        T* member = nullptr;
        if constexpr (std::is_base_of_v<QWidget, T>) {
            member = new T(model->parentWidget());
            member->copyDesignFrom(*model);
            member->hide();
        } else {
            member = (*this)(UBound())->createAfter();
            if (!member)
                return nullptr;
            member->copyDesignFrom(*model);
        }
        add(index, member);
        return member;
    }

    // Unloads a member; the object is deleted once control returns to the event loop, so a member may
    // unload itself from its own handler.
    void Unload(int16_t index)
    {
        const auto it = m_members.find(index);
        if (it == m_members.end())
            return;
        if (T* member = it->second.data()) {
            member->setVisible(false);
            member->deleteLater();
        }
        m_members.erase(it);
    }

    int16_t LBound() const { return m_members.empty() ? 0 : m_members.begin()->first; }
    int16_t UBound() const { return m_members.empty() ? -1 : m_members.rbegin()->first; }
    int Count() const { return int(m_members.size()); }
    const QString& Name() const { return m_name; }

    // The loaded members in index order.
    std::vector<T*> members() const
    {
        std::vector<T*> list;
        for (const auto& [index, member] : m_members)
            if (member)
                list.push_back(member.data());
        return list;
    }

    // Wires a handler taking (int16_t Index, the signal's arguments...) to every member.
    template <class Signal, class Receiver, class Handler>
    void on(Signal signal, Receiver* receiver, Handler handler)
    {
        onEachMember([signal, receiver, handler, alive = m_alive](T* member) {
            QObject::connect(member, signal, receiver, [member, signal, receiver, handler, alive](auto&&... args) {
                if (!*alive)
                    return;
                runGuarded(handlerName(member, signal), [&] {
                    std::invoke(handler, receiver, member->Index(), std::forward<decltype(args)>(args)...);
                });
            });
        });
    }

    // Runs `wire` on every member now and on each member loaded later, before the member is used:
    // the way to wire what `on` cannot reach, such as a member's mouse and key events.
    void onEachMember(std::function<void(T*)> wire)
    {
        for (T* member : members())
            wire(member);
        m_wiring.push_back(std::move(wire));
    }

private:
    void add(int16_t index, T* member)
    {
        member->setArrayMember(m_name, index);
        m_members.emplace(index, QPointer<T>(member));
        for (const auto& wire : m_wiring)
            wire(member);
    }

    QString m_name;
    std::map<int16_t, QPointer<T>> m_members;
    std::vector<std::function<void(T*)>> m_wiring;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace korva::ui
