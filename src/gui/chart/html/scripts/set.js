// A small set of keys (the correct answers of a page): keys map to values in
// an object without prototype, so any text (even "__proto__") is a plain key.
function set(initialData) {
    this.data = Object.create(null);
    if (initialData) {
        this.add(initialData);
    }
}

set.prototype.add = function (key, val) {
    if (key !== null && typeof key === "object") {
        for (var k in key) {
            if (Object.prototype.hasOwnProperty.call(key, k)) {
                this.add(k, key[k]);
            }
        }
    } else {
        this.data[key] = val;
    }
};

set.prototype.get = function (key) {
    return this.has(key) ? this.data[key] : undefined;
};

set.prototype.remove = function () {
    for (var i = 0; i < arguments.length; i++) {
        var keys = arguments[i];
        if (!Array.isArray(keys)) {
            keys = [keys];
        }
        for (var j = 0; j < keys.length; j++) {
            delete this.data[keys[j]];
        }
    }
};

set.prototype.has = function (key) {
    return Object.prototype.hasOwnProperty.call(this.data, key);
};

set.prototype.isEmpty = function () {
    return this.keys().length === 0;
};

set.prototype.keys = function () {
    return Object.keys(this.data);
};

set.prototype.clear = function () {
    this.data = Object.create(null);
};
