// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list of songs of a library, shared record by record: copying a list copies pointers, and a
// song is copied only when it is edited while another list still holds it. So one change of one
// song costs that song, not the library, and the store can tell changed records by identity.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "core/library/song_record.hpp"

namespace cantiva {

class SharedSongs {
    using Handle = std::shared_ptr<Song>;
    using Handles = std::vector<Handle>;

public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Song;
        using difference_type = std::ptrdiff_t;
        using pointer = const Song*;
        using reference = const Song&;

        const_iterator() = default;
        explicit const_iterator(Handles::const_iterator it) : it_(it) {}
        reference operator*() const { return **it_; }
        pointer operator->() const { return it_->get(); }
        reference operator[](difference_type n) const { return *it_[n]; }
        const_iterator& operator++() { return ++it_, *this; }
        const_iterator operator++(int) { return const_iterator(it_++); }
        const_iterator& operator--() { return --it_, *this; }
        const_iterator operator--(int) { return const_iterator(it_--); }
        const_iterator& operator+=(difference_type n) { return it_ += n, *this; }
        const_iterator& operator-=(difference_type n) { return it_ -= n, *this; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.it_ - b.it_;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.it_ == b.it_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.it_ <=> b.it_; }

    private:
        Handles::const_iterator it_;
    };
    using iterator = const_iterator;
    using value_type = Song;
    using size_type = std::size_t;

    SharedSongs() = default;
    SharedSongs(std::initializer_list<Song> songs) {
        for (const Song& s : songs)
            push_back(s);
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const Song& operator[](std::size_t i) const { return *items_[i]; }
    const Song& at(std::size_t i) const { return *items_.at(i); }
    const Song& front() const { return *items_.front(); }
    const Song& back() const { return *items_.back(); }
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

    // The song at i, for changing it: copied first when another list still shares it.
    Song& edit(std::size_t i) {
        Handle& h = items_.at(i);
        if (h.use_count() > 1)
            h = std::make_shared<Song>(*h);
        return *h;
    }

    void push_back(Song song) { items_.push_back(std::make_shared<Song>(std::move(song))); }
    // Appends the record at `i` of `other`, shared, as a copy of that list would hold it.
    void push_back_shared(const SharedSongs& other, std::size_t i) { items_.push_back(other.items_.at(i)); }
    void insert(std::size_t pos, Song song) {
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos),
                      std::make_shared<Song>(std::move(song)));
    }
    void erase(std::size_t pos) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos)); }
    // Moves the song at `from` so that it ends up at index `to`, sharing the record.
    void move(std::size_t from, std::size_t to) {
        Handle h = std::move(items_.at(from));
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), std::move(h));
    }
    void reserve(std::size_t n) { items_.reserve(n); }

    // The record's identity: equal in two lists exactly when neither has changed it since they
    // were copied from one another.
    const Song* identity(std::size_t i) const { return items_[i].get(); }
    // The shared record itself, for holders that must keep it unchanged (the store's mirror).
    std::shared_ptr<const Song> shared(std::size_t i) const { return items_[i]; }

    bool operator==(const SharedSongs& other) const {
        if (size() != other.size())
            return false;
        for (std::size_t i = 0; i < size(); ++i)
            if (items_[i] != other.items_[i] && *items_[i] != *other.items_[i])
                return false;
        return true;
    }

private:
    Handles items_;
};

} // namespace cantiva
