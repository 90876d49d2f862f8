#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the word reading tables compiled into the core from Rime's dictionaries (Debian packages
rime-data-luna-pinyin, rime-data-terra-pinyin and rime-data-jyut6ping3) and Unihan (unicode-data):

- per character its readings, most common first, with how common each is;
- words of two or more characters with the reading of each character and a weight.

Characters are folded to their simplified form on both sides, so traditional lyrics find the same
words. A character's usual reading is the one it has most often alone in Rime's corpus. Words
come from the dictionaries (Terra Pinyin's with tones, Luna Pinyin's without; jyut6ping3's words)
and from the corpus; a word spelled in several ways takes the spelling whose tones agree with the
word in the other language (Cantonese and Mandarin tones follow one another: 以為 ji5 wai4 is
yǐ wéi), and Luna Pinyin's toneless syllables get their tones from kHanyuPinlu's counts. Readings
of Taiwan's that the mainland's dictionaries lack are left out. Kept are the words that give one
of their characters a reading other than its usual one, and the frequent words with a character of
several readings (they keep a line from being cut so that it reads otherwise). Words and
characters the dictionaries get wrong or lack are added from EXTRA_WORDS.tsv.

Usage: make-word-reading-table.py RIME_DATA_DIR UNIHAN_READINGS.txt[.bz2] UNIHAN_VARIANTS.txt[.bz2]
       EXTRA_WORDS.tsv OUTPUT.cpp"""
import bz2
import functools
import importlib.util
import math
import os
import sys
import unicodedata
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
# The build writes nothing into the source tree (no __pycache__ beside the scripts).
sys.dont_write_bytecode = True
_spec = importlib.util.spec_from_file_location("reading_table", os.path.join(HERE, "make-reading-table.py"))
reading_table = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(reading_table)

TONE_MARKS = {"1": "\u0304", "2": "\u0301", "3": "\u030c", "4": "\u0300"}
# In a word these are particles far more often than not, spoken in the neutral tone.
NEUTRAL_PARTICLES = set("得的地着了么吗呢吧啊啦们")
SANDHI = set("一不")
# The Mandarin tones that go with each Cantonese tone (not for the entering tones, in -p, -t, -k).
CANTONESE_TO_MANDARIN_TONES = {"1": (1,), "2": (3,), "3": (4,), "4": (2,), "5": (3, 4), "6": (4,)}


def tones_agree(pinyin, jyutping):
    """Whether a Mandarin and a Cantonese reading of a character fit the tone categories both come
    from; a neutral tone or an entering tone tells nothing (None)."""
    if pinyin is None or jyutping is None or jyutping[-2:-1] in ("p", "t", "k"):
        return None
    tone = tone_number(pinyin)
    if tone == 5:
        return None
    return tone in CANTONESE_TO_MANDARIN_TONES.get(jyutping[-1], ())


def agreement(word, spelling, hints, hint_is_cantonese):
    """How many characters of a spelling agree in tone with the word in the other language."""
    other = hints.get(word)
    if not other:
        return 0
    pairs = zip(spelling, other) if hint_is_cantonese else zip(other, spelling)
    return sum(1 for p, j in pairs if tones_agree(p, j))
# How common a reading must be among the character's readings to be offered before "more".
COMMON_SHARE = 10
COMMON_MAX = 4
# Rarer words are left out: they cost more table than they bring.
MIN_WORD_WEIGHT = 300
GUARD_WORD_WEIGHT = 20000
CURATED_MIN_WEIGHT = 2


def open_text(path):
    return bz2.open(path, "rt", encoding="utf-8") if path.endswith(".bz2") else open(path, encoding="utf-8")


def marked_pinyin(numbered):
    """"zhong4" -> "zhòng", "lv3" -> "lǚ", "de5" -> "de": the tone mark on a or e, on the o of
    "ou", else on the last vowel."""
    s = numbered.lower().replace("v", "ü").replace("u:", "ü")
    tone = ""
    if s and s[-1] in "012345":
        s, tone = s[:-1], s[-1]
    mark = TONE_MARKS.get(tone)
    if not mark:
        return unicodedata.normalize("NFC", s)
    vowels = [i for i, c in enumerate(s) if c in "aeiouü"]
    if not vowels:  # syllabic m, n, ng
        at = 0 if s[0] in "mn" else -1
        at = 0 if s.startswith("ng") else at
        return unicodedata.normalize("NFC", s[: at + 1] + mark + s[at + 1 :])
    if "a" in s:
        at = s.index("a")
    elif "e" in s:
        at = s.index("e")
    elif "ou" in s:
        at = s.index("ou")
    else:
        at = vowels[-1]
    return unicodedata.normalize("NFC", s[: at + 1] + mark + s[at + 1 :])


def tone_number(pinyin):
    """1 to 4, or 5 for the neutral tone."""
    for c in unicodedata.normalize("NFD", pinyin):
        for tone, mark in TONE_MARKS.items():
            if c == mark:
                return int(tone)
    return 5


@functools.lru_cache(maxsize=None)
def toneless(pinyin):
    """"lǜ" -> "lv", as Luna Pinyin spells its syllables."""
    base = "".join(c for c in unicodedata.normalize("NFD", pinyin) if not unicodedata.combining(c) or c == "\u0308")
    return unicodedata.normalize("NFC", base).replace("ü", "v")


# Traditional characters also written unchanged in simplified text (著名, 乾坤): their readings
# are not counted for their simplified form.
KEEPS_ITSELF = set()


def read_folds(path):
    """Each traditional character's simplified form: kSimplifiedVariant, else a simplified
    character's kTraditionalVariant read backwards, else the form of a semantic variant (爲 as 為)."""
    simplified, traditional, semantic = {}, {}, {}
    with open_text(path) as source:
        for line in source:
            if not line.startswith("U+"):
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            ch = chr(int(code[2:], 16))
            targets = [chr(int(v.split("<")[0][2:], 16)) for v in value.split()]
            if field == "kSimplifiedVariant":
                simplified[ch] = [t for t in targets if t != ch]
                if ch in targets:
                    KEEPS_ITSELF.add(ch)
            elif field == "kTraditionalVariant":
                traditional[ch] = [t for t in targets if t != ch]
            elif field == "kSemanticVariant":
                semantic[ch] = targets
    folds = {ch: ts[0] for ch, ts in simplified.items() if ts}
    for ch, ts in traditional.items():
        for t in ts:
            if t not in simplified:
                folds.setdefault(t, ch)
    for ch, ts in semantic.items():
        if ch not in folds and ch not in simplified and ch not in traditional:
            for t in ts:
                if folds.get(t, ch) != ch:
                    folds[ch] = folds[t]
                    break
    return folds


def read_mainland(path):
    """The Mandarin readings of the mainland's dictionaries per character: kTGHZ2013 (the current
    standard), else kXHC1983."""
    by_field = defaultdict(lambda: defaultdict(set))
    with open_text(path) as source:
        for line in source:
            if line.startswith("U+") and ("\tkTGHZ2013\t" in line or "\tkXHC1983\t" in line):
                code, field, value = line.rstrip("\n").split("\t", 2)
                by_field[field][chr(int(code[2:], 16))].update(reading_table.field_readings(field, value))
    out = dict(by_field["kXHC1983"])
    out.update(by_field["kTGHZ2013"])
    return out


def read_rime_table(path):
    """(text, readings, weight) of a compiled Rime table."""
    out = []
    with open(path, encoding="utf-8") as source:
        for line in source:
            if line.startswith("#"):
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 3:
                out.append((parts[0], parts[1].split(), float(parts[2])))
    return out


def read_extra(path, kind):
    out = []
    with open(path, encoding="utf-8") as source:
        for line in source:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            k, word, readings = line.split("\t")
            if k == kind:
                out.append((word, readings.split()))
    return out


class Language:
    """Per character how often each reading stands alone (a traditional character's also count for
    its simplified form), and per folded word its spellings, most likely first."""

    def __init__(self, fold, first_reading):
        self.fold = fold
        self.first_reading = first_reading  # Unihan's first reading of a character, or None
        self.char_weights = defaultdict(lambda: defaultdict(float))
        self.word_counts = defaultdict(lambda: defaultdict(float))
        self.words = {}  # folded word -> (readings, weight, from a traditional text)
        self.curated = set()  # the words a dictionary lists, rather than the corpus alone
        self._usual = {}

    def folded(self, text):
        return "".join(self.fold.get(c, c) for c in text)

    def add_char(self, ch, reading, weight):
        self.char_weights[ch][reading] += weight
        if self.fold.get(ch, ch) != ch and ch not in KEEPS_ITSELF:
            self.char_weights[self.fold[ch]][reading] += weight

    def order(self, ch):
        """The character's readings, most common first: alone, then Unihan's first, then in words."""
        weights = self.char_weights.get(ch, {})
        counts = self.word_counts.get(ch, {})
        first = self.first_reading(ch)
        readings = set(weights) | set(counts)
        return sorted(readings, key=lambda r: (-weights.get(r, 0.0), r != first, -counts.get(r, 0.0), r))

    def usual(self, ch):
        if ch not in self._usual:
            order = self.order(ch)
            self._usual[ch] = order[0] if order else self.first_reading(ch)
        return self._usual[ch]

    def add_word(self, word, spellings, weight, score=lambda f: 0, curated=True):
        """Of a word's spellings the best by score; among equals, for a curated word the one that
        strays furthest from its characters' usual readings (a word is listed for the reading it
        gives), else the one closest to them; then the first. None in a spelling takes the
        character's usual reading."""
        if not spellings:
            return
        key = self.folded(word)
        strays = lambda f: sum(1 for c, r in zip(word, f) if r is not None and self.usual(c) != r)
        best = max(spellings, key=lambda f: (score(f), strays(f) if curated else -strays(f)))
        readings = tuple(self.usual(c) if r is None else r for c, r in zip(word, best))
        if None in readings:
            return
        traditional = key != word
        old = self.words.get(key)
        # A traditional text tells characters apart that its simplified form merges.
        if old is None or (traditional, weight) > (old[2], old[1]):
            self.words[key] = (readings, weight, traditional)
        if curated:
            self.curated.add(key)

    def prefer(self, extra):
        """A character's usual reading where the dictionaries tie (the extra words of one
        character)."""
        for word, readings in extra:
            if len(word) == 1:
                self.char_weights[word][readings[0]] = max(self.char_weights[word].values() or [0.0]) * 1.01 + 1
        self._usual = {}

    def polyphonic(self, ch):
        weights = self.char_weights.get(ch, {})
        total = sum(weights.values())
        return total > 0 and sum(1 for w in weights.values() if w >= 0.01 * total) >= 2

    def resolve(self, extra, min_weight, guard_weight):
        """The words that give a character a reading other than its usual one (a dictionary's, or
        the corpus's of at least min_weight), and those of at least guard_weight with a character of several readings (they keep
        the word from being cut into pieces that read it otherwise: 为什么, not 为什 + 么); the
        words' weights then count for ordering their characters' readings."""
        top = max([w for _, w, _ in self.words.values()] or [1.0])
        for word, readings in extra:
            if len(word) > 1:
                self.words[self.folded(word)] = (tuple(readings), top, True)
        for word, (readings, weight, _) in self.words.items():
            for c, r in zip(word, readings):
                self.word_counts[c][r] += weight
        self._usual = {}
        kept = {}
        for word, (readings, weight, _) in self.words.items():
            changes = any(self.usual(c) != r for c, r in zip(word, readings))
            if (changes and weight >= (CURATED_MIN_WEIGHT if word in self.curated else min_weight)) or (
                weight >= guard_weight and any(self.polyphonic(c) for c in word)):
                kept[word] = (readings, weight)
        return kept


def read_curated(path):
    """The spellings of each word of two or more characters in a Rime dict.yaml, in their order."""
    words = defaultdict(list)
    with open(path, encoding="utf-8") as source:
        body = False
        for line in source:
            if line.startswith("..."):
                body = True
                continue
            if not body or line.startswith("#"):
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 2 and len(parts[0]) >= 2:
                readings = parts[1].split()
                if len(readings) == len(parts[0]) and readings not in words[parts[0]]:
                    words[parts[0]].append(readings)
    return words


def read_pinlu(path):
    """kHanyuPinlu: how often each toned reading of a character was counted."""
    counts = defaultdict(dict)
    with open_text(path) as source:
        for line in source:
            if line.startswith("U+") and "\tkHanyuPinlu\t" in line:
                code, _, value = line.rstrip("\n").split("\t", 2)
                for entry in value.split():
                    reading, _, count = entry.partition("(")
                    counts[chr(int(code[2:], 16))][unicodedata.normalize("NFC", reading)] = float(count.rstrip(")"))
    return counts


def heaviest(table):
    weights = defaultdict(float)
    for text, _, weight in table:
        weights[text] = max(weights[text], weight)
    return weights


def mandarin(rime, unihan, pinlu, mainland, fold, extra, cantonese_hint):
    lang = Language(fold, lambda ch: (unihan.get(ch, ((None,), ()))[0] or [None])[0])
    luna = read_rime_table(os.path.join(rime, "build", "luna_pinyin.table.txt"))
    terra = read_rime_table(os.path.join(rime, "build", "terra_pinyin.table.txt"))
    terra_chars = defaultdict(lambda: defaultdict(float))
    for text, readings, weight in terra:
        if len(text) == 1:
            terra_chars[text][marked_pinyin(readings[0])] += weight

    sources = defaultdict(int)
    for t, simple in fold.items():
        sources[simple] += 1

    def counted(ch):
        """kHanyuPinlu counts simplified characters: a traditional one shares its form's counts
        unless other characters share that form too (髮 and 發 are both 发)."""
        if ch in pinlu:
            return pinlu[ch]
        simple = fold.get(ch, ch)
        return pinlu.get(simple, {}) if sources[simple] <= 1 else {}

    @functools.lru_cache(maxsize=None)
    def split(ch, plain):
        """The tones of a toneless reading, most common first, with their counts: kHanyuPinlu's
        (the mainland's), else Terra Pinyin's weights, else in Unihan's order."""
        known = unihan.get(ch, ((), ()))[0]
        options = {r for r in list(known) + list(terra_chars[ch]) if toneless(r) == plain}
        rank = {r: i for i, r in enumerate(known)}
        order = sorted(options, key=lambda r: (-counted(ch).get(r, 0.0), -terra_chars[ch][r], rank.get(r, 99), r))
        return order, [counted(ch).get(r, 0.0) or terra_chars[ch][r] for r in order]

    for text, readings, weight in luna:
        if len(text) == 1 and readings:
            order, counts = split(text, readings[0])
            total = sum(counts)
            for r, c in zip(order, counts):
                if total > 0:
                    lang.add_char(text, r, weight * c / total)
            if order and total <= 0:
                lang.add_char(text, order[0], weight)
    extra = [(w, [marked_pinyin(r) for r in rs]) for w, rs in extra]
    lang.prefer(extra)

    def plausible(ch, reading, position):
        """Terra Pinyin follows Taiwan's readings: one the mainland's dictionaries lack (和 hàn,
        髮 fǎ), or a tone its counts hardly know beside another (著急 zhāo), is taken from the
        characters instead; None when they have nothing for it."""
        known = mainland.get(fold.get(ch, ch)) or mainland.get(ch, set())
        if known and reading not in known:
            order, _ = split(ch, toneless(reading))
            reading = next((r for r in order if r in known), None)
            if reading is None:
                return None
        counts = counted(ch)
        total = sum(counts.values())
        if counts.get(reading, 0.0) < 0.005 * total:
            for other, n in counts.items():
                if other != reading and toneless(other) == toneless(reading) and n > counts.get(reading, 0.0):
                    return other
        return reading

    def tone_of(ch, plain, after_first):
        order, _ = split(ch, plain)
        if after_first and fold.get(ch, ch) in NEUTRAL_PARTICLES:
            for r in order:
                if r == plain.replace("v", "ü"):
                    return r
        return order[0] if order else None

    weights = heaviest(luna)
    luna_words = read_curated(os.path.join(rime, "luna_pinyin.dict.yaml"))
    terra_words = read_curated(os.path.join(rime, "terra_pinyin.dict.yaml"))
    # Words listed by the corpus alone, spelled without tones, every spelling its characters allow.
    corpus_words = defaultdict(list)
    for text, readings, weight in luna:
        if len(text) >= 2 and len(readings) == len(text) and text not in luna_words and text not in terra_words:
            corpus_words[text].append(readings)

    def score(word):
        return lambda f: agreement(lang.folded(word), f, cantonese_hint, True)

    def tone_spellings(word, rs):
        """Every toned spelling of a toneless one (the particles' neutral tone after the first
        character, where they have it), at most 16."""
        options = []
        for i, (c, r) in enumerate(zip(word, rs)):
            order, _ = split(c, r)
            if i > 0 and fold.get(c, c) in NEUTRAL_PARTICLES and r.replace("v", "ü") in order:
                order = [r.replace("v", "ü")]
            options.append(order[:4] or [None])
        out = [[]]
        for o in options:
            out = [x + [r] for x in out for r in o][:16]
        return out

    curated_keys = {lang.folded(w) for w in set(luna_words) | set(terra_words)}
    for word in sorted(set(luna_words) | set(terra_words) | set(corpus_words)):
        toned = [[plausible(c, marked_pinyin(r), i) for i, (c, r) in enumerate(zip(word, rs))]
                 for rs in terra_words.get(word, [])]
        plain = luna_words.get(word, [])
        # Where both list the word, the spellings they share; Luna's alone are toned by character.
        agrees = lambda t: any(all(r is None or toneless(r) == q for r, q in zip(t, p)) for p in plain)
        spellings = [t for t in toned if agrees(t)] if plain and toned else toned
        curated = word not in corpus_words
        if not spellings:
            spellings = [t for rs in plain or corpus_words[word] for t in tone_spellings(word, rs)]
        # 一 and 不 change their tone before another syllable; readings are written unchanged.
        spellings = [[None if fold.get(c, c) in SANDHI else r for c, r in zip(word, sp)] for sp in spellings]
        lang.add_word(word, spellings, max(weights.get(word, 0.0), 1.0), score(word), curated)
    curated_readings = {w: r for w, (r, _, _) in lang.words.items() if w in curated_keys}
    return lang, lang.resolve(extra, MIN_WORD_WEIGHT, GUARD_WORD_WEIGHT), curated_readings


def cantonese_curated(rime, unihan, fold, extra):
    lang = Language(fold, lambda ch: (unihan.get(ch, ((), (None,)))[1] or [None])[0])
    table = read_rime_table(os.path.join(rime, "build", "jyut6ping3.table.txt"))
    for text, readings, weight in table:
        if len(text) == 1 and readings:
            lang.add_char(text, readings[0], weight)
    lang.prefer(extra)
    weights = heaviest(table)
    jyutping = lambda rs: all(len(r) > 1 and r[-1] in "123456" and r[:-1].isalpha() for r in rs)
    curated = read_curated(os.path.join(rime, "jyut6ping3.words.dict.yaml"))
    for word, spellings in curated.items():
        # Rime's Cantonese words list their usual spelling first.
        spellings = [rs for rs in spellings if jyutping(rs)][:1]
        lang.add_word(word, spellings, max(weights.get(word, 0.0), 1.0))
    corpus = defaultdict(list)
    for text, readings, weight in table:
        if len(text) >= 2 and len(readings) == len(text) and text not in curated and jyutping(readings):
            corpus[text].append(readings)
    return lang, corpus, weights


def cantonese(lang, corpus, weights, mandarin_hint, extra):
    """The corpus's words, spelled with every reading their characters allow: the spelling whose
    tones agree best with the Mandarin word's, else the characters' usual readings."""
    for word, spellings in corpus.items():
        score = lambda f: agreement(lang.folded(word), f, mandarin_hint, False)
        lang.add_word(word, spellings, max(weights.get(word, 0.0), 1.0), score, curated=False)
    return lang.resolve(extra, MIN_WORD_WEIGHT, GUARD_WORD_WEIGHT)

c_string = reading_table.c_string


# As the reading table's rows, but an empty array still gets one element (C++ has no empty arrays).
def rows(values, per_line=16):
    values = [str(v) for v in values] or ["0"]
    return "\n".join("    " + ", ".join(values[i : i + per_line]) + "," for i in range(0, len(values), per_line))


def weight_byte(weight):
    return min(255, int(round(math.log2(weight + 1) * 8)))


def emit(name, lang, words, unihan_readings):
    """The C++ definition of one WordTable (core/readings/word_table.hpp)."""
    # Characters with their readings, most common first: those the corpus counts with two or more
    # readings, or whose usual one is not Unihan's first. A word's character without an entry
    # takes its usual reading.
    in_words = {c for w in words for c in w}
    needed = {c for w, (rs, _) in words.items() for c, r in zip(w, rs) if r != lang.usual(c) or len(lang.order(c)) > 1}
    chars = {}
    for ch in set(lang.char_weights) | set(lang.word_counts):
        if len(ch) != 1:
            continue
        weights = lang.char_weights.get(ch, {})
        total = sum(weights.values())
        order = [r for r in lang.order(ch) if weights.get(r, 0.0) >= 0.005 * total or ch in needed and lang.word_counts[ch].get(r)]
        if not order or (total <= 0 and ch not in needed):
            continue
        if len(order) < 2 and unihan_readings(ch)[:1] == order[:1]:
            continue
        # How common a reading is: its share of the character's uses alone and of its uses in
        # words, half each (a reading may be rare alone and common in words: 银行 háng).
        counts = lang.word_counts.get(ch, {})
        in_words_total = sum(counts.values())
        shares = []
        for r in order:
            alone = weights.get(r, 0.0) / total if total > 0 else 0.0
            inside = counts.get(r, 0.0) / in_words_total if in_words_total > 0 else alone
            shares.append(min(100, int(round(50 * (alone + inside)))))
        chars[ord(ch)] = list(zip(order, shares))
    syllables = sorted({r for runs in chars.values() for r, _ in runs})
    index = {s: i for i, s in enumerate(syllables)}
    pool, offsets = "", []
    for s in syllables:
        offsets.append(len(pool.encode("utf-8")))
        pool += s
    offsets.append(len(pool.encode("utf-8")))
    if offsets[-1] > 0xFFFF or len(syllables) > 0xFFFF:
        sys.exit("syllable pool too large")
    codes = sorted(chars)
    char_starts, char_ids, char_shares = [], [], []
    for c in codes:
        char_starts.append(len(char_ids))
        for r, share in chars[c]:
            char_ids.append(index[r])
            char_shares.append(share)
    char_starts.append(len(char_ids))
    if char_starts[-1] > 0xFFFF:
        sys.exit("too many character readings")

    alphabet = sorted({ord(c) for c in in_words})
    if len(alphabet) > 0xFFFF:
        sys.exit("too many characters in words")
    letter = {c: i for i, c in enumerate(alphabet)}
    ordered = sorted(words, key=lambda w: (letter[ord(w[0])], -len(w), w))
    group_starts = [0] * (len(alphabet) + 1)
    for w in ordered:
        group_starts[letter[ord(w[0])] + 1] += 1
    for i in range(len(alphabet)):
        group_starts[i + 1] += group_starts[i]
    lengths, weights_out, tails, picks = [], [], [], []
    for w in ordered:
        readings, weight = words[w]
        if len(w) > 255:
            continue
        lengths.append(len(w))
        weights_out.append(weight_byte(weight))
        tails += [letter[ord(c)] for c in w[1:]]
        for c, r in zip(w, readings):
            run = [x for x, _ in chars.get(ord(c), [])] or [lang.usual(c)]
            picks.append(run.index(r))
    folds = sorted((ord(a), ord(b)) for a, b in lang.fold.items() if ord(b) in letter)

    pieces = reading_table.pool_literals(syllables)
    p = name
    arrays = [
        ("std::uint16_t", "PoolOffsets", offsets, 16),
        ("std::uint32_t", "CharCodes", codes, 12),
        ("std::uint16_t", "CharStarts", char_starts, 16),
        ("std::uint16_t", "CharReadings", char_ids, 16),
        ("std::uint8_t", "CharShares", char_shares, 24),
        ("std::uint32_t", "FoldFrom", [a for a, _ in folds], 12),
        ("std::uint32_t", "FoldTo", [b for _, b in folds], 12),
        ("std::uint32_t", "Alphabet", alphabet, 12),
        ("std::uint32_t", "GroupStarts", group_starts, 12),
        ("std::uint8_t", "WordLengths", lengths, 24),
        ("std::uint8_t", "WordWeights", weights_out, 24),
        ("std::uint16_t", "WordTails", tails, 16),
        ("std::uint8_t", "WordPicks", picks, 24),
    ]
    out = ["const char %sPool[] =\n" % p + "\n".join("    " + c_string(x) for x in pieces) + ";"]
    out += ["const %s %s%s[] = {\n%s\n};" % (t, p, n, rows(v, k)) for t, n, v, k in arrays]
    out += [
        "extern const WordTable %s;" % p,
        "const WordTable %s{%sPool, %sPoolOffsets, %d, %sCharCodes, %sCharStarts, %sCharReadings, %sCharShares,"
        % (p, p, p, len(codes), p, p, p, p),
        "    %d, %sFoldFrom, %sFoldTo, %d, %sAlphabet, %sGroupStarts, %d, %sWordLengths, %sWordWeights,"
        % (len(folds), p, p, len(alphabet), p, p, len(lengths), p, p),
        "    %sWordTails, %sWordPicks};" % (p, p),
    ]
    sizes = {"std::uint8_t": 1, "std::uint16_t": 2, "std::uint32_t": 4}
    size = len(pool.encode("utf-8")) + sum(sizes[t] * len(v) for t, _, v, _ in arrays)
    print("word reading table %s: %d characters, %d words of %d characters, %d folds, %d bytes" % (
        name, len(codes), len(lengths), len(tails) + len(lengths), len(folds), size))
    return "\n".join(out)


def main():
    rime, unihan_path, variants_path, extra_path, output = sys.argv[1:6]
    fold = read_folds(variants_path)
    unihan = {chr(code): readings for code, readings in reading_table.read_unihan(unihan_path).items()}
    c_lang, corpus, weights = cantonese_curated(rime, unihan, fold, read_extra(extra_path, "jyutping"))
    mandarin_lang, m_words, m_curated = mandarin(rime, unihan, read_pinlu(unihan_path), read_mainland(unihan_path),
                                                 fold, read_extra(extra_path, "pinyin"),
                                                 {w: r for w, (r, _, _) in c_lang.words.items()})
    c_words = cantonese(c_lang, corpus, weights, m_curated, read_extra(extra_path, "jyutping"))
    mainland = read_mainland(unihan_path)
    pinyin = sorted({toneless(r).replace("v", "ü") for rs in mainland.values() for r in rs})
    pinyin = [s for s in pinyin if s and all(c in "abcdefghijklmnopqrstuvwxyzü" for c in s)]
    jyutping = set()
    for text, readings, _ in read_rime_table(os.path.join(rime, "build", "jyut6ping3.table.txt")):
        if len(text) == 1 and readings and readings[0][-1:] in "123456" and readings[0][:-1].isalpha():
            jyutping.add(readings[0][:-1])
    jyutping = sorted(jyutping)
    body = [
        "// Generated by scripts/make-word-reading-table.py from Rime's dictionaries; do not edit.",
        '#include "core/readings/word_table.hpp"',
        "",
        "namespace cantiva::readings::data {",
        "",
        emit("kMandarinWords", mandarin_lang, m_words, lambda ch: unihan.get(ch, ([], []))[0]),
        "",
        emit("kCantoneseWords", c_lang, c_words, lambda ch: unihan.get(ch, ([], []))[1]),
        "",
        "const std::size_t kPinyinSyllableCount = %d;" % len(pinyin),
        "const char* const kPinyinSyllables[] = {\n%s\n};" % rows([c_string(x) for x in pinyin], 12),
        "const std::size_t kJyutpingSyllableCount = %d;" % len(jyutping),
        "const char* const kJyutpingSyllables[] = {\n%s\n};" % rows([c_string(x) for x in jyutping], 12),
        "",
        "} // namespace cantiva::readings::data",
    ]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(body) + "\n")


if __name__ == "__main__":
    main()
