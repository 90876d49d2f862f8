#include "core/library/json_tree_reader.hpp"

#include <string>
#include <utility>
#include <vector>

namespace cantiva::json {

namespace {

using ojson = nlohmann::ordered_json;

// Gathers each container's members until it closes, then builds it in one go.
class TreeBuilder : public nlohmann::json_sax<ojson> {
public:
    bool null() override { return add(ojson(nullptr)); }
    bool boolean(bool v) override { return add(ojson(v)); }
    bool number_integer(number_integer_t v) override { return add(ojson(v)); }
    bool number_unsigned(number_unsigned_t v) override { return add(ojson(v)); }
    bool number_float(number_float_t v, const string_t&) override { return add(ojson(v)); }
    bool string(string_t& v) override { return add(ojson(std::move(v))); }
    bool binary(binary_t& v) override { return add(ojson::binary(std::move(v))); }

    bool start_object(std::size_t) override {
        open_.push_back(Open{true, {}, {}, {}});
        return true;
    }
    bool key(string_t& k) override {
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() override {
        Open o = std::move(open_.back());
        open_.pop_back();
        ojson object = ojson::object();
        auto& map = object.get_ref<ojson::object_t&>();
        map.reserve(o.members.size());
        for (auto& [k, v] : o.members) {
            const auto it = map.find(k);
            if (it != map.end())
                it->second = std::move(v);
            else
                map.emplace_back(std::move(k), std::move(v));
        }
        return add(std::move(object));
    }
    bool start_array(std::size_t) override {
        open_.push_back(Open{false, {}, {}, {}});
        return true;
    }
    bool end_array() override {
        Open o = std::move(open_.back());
        open_.pop_back();
        return add(ojson(std::move(o.items)));
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    ojson take() { return std::move(root_); }

private:
    struct Open {
        bool object;
        std::string key;
        std::vector<std::pair<std::string, ojson>> members;
        ojson::array_t items;
    };

    bool add(ojson&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
        } else if (Open& o = open_.back(); o.object) {
            o.members.emplace_back(std::move(o.key), std::move(value));
        } else {
            o.items.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Open> open_;
    ojson root_;
};

} // namespace

std::optional<ojson> readTree(std::string_view text) {
    TreeBuilder builder;
    if (!ojson::sax_parse(text.begin(), text.end(), &builder))
        return std::nullopt;
    return builder.take();
}

} // namespace cantiva::json
