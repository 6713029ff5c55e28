#!/usr/bin/env python3
"""Lists coroutines that touch `this` after a suspension without the lifetime guard.

A member coroutine may outlive its object: dropping a QCoro::Task does not cancel it. So after every
`co_await` / `co_yield` it may use `this` (a member, a member call, `this` itself) only once a guard taken
before the first suspension says the object still lives: a `QPointer` of `this` or a
`foundation::LifetimeToken::Guard` (docs/architecture.md). A coroutine lambda never uses its captured
`this` after a suspension: the closure may be gone by then, guard or not.

The check reads the C++ sources itself (no compiler): it indexes the classes below the given root, finds
every function body that holds `co_await`, `co_yield` or `co_return`, and follows each one statement by
statement, with the guard checks of conditions (`if (!self) co_return;`, `if (self) ...`,
`self ? a : b`, `!self || x`). A call of an unknown function in a class with a base outside the sources
(QObject, QWidget) counts as a member call.

Usage: check_coroutine_lifetime.py ROOT [FOLDER...]   (folders relative to ROOT, default
src/application src/presentation; classes are indexed from ROOT/src).
"""

import os
import re
import sys
from dataclasses import dataclass, field

KEYWORDS = set(
    """alignas alignof and asm auto bool break case catch char char8_t char16_t char32_t class co_await
    co_return co_yield concept const consteval constexpr constinit const_cast continue decltype default
    delete do double dynamic_cast else enum explicit export extern false float for friend goto if inline int
    long mutable namespace new noexcept not nullptr operator or private protected public register
    reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch
    template this thread_local throw true try typedef typeid typename union unsigned using virtual void
    volatile wchar_t while override final""".split()
)
# Qt's functions called without qualification that need no object (besides `q` and a capital: qMax).
GLOBAL_CALLS = {"qobject_cast", "qgetenv", "connect", "tr"}
AWAITS = {"co_await", "co_yield"}
COROUTINE_WORDS = {"co_await", "co_yield", "co_return"}
QUALIFIERS = {"const", "override", "final", "noexcept", "mutable", "&", "&&", "volatile"}

PUNCTUATORS = sorted(
    """>>= <<= <=> ... -> ++ -- << >> <= >= == != && || += -= *= /= %= &= |= ^= ::
    { } [ ] ( ) ; : , . ? ~ ! + - * / % ^ & | = < > #""".split(),
    key=len,
    reverse=True,
)
LEXEME = re.compile(
    r"""(?P<newline>\n)
    |(?P<space>[ \t\r\f\v]+)
    |(?P<directive>(?m:^)[ \t]*\#(?:\\\n|[^\n])*)
    |(?P<comment>//[^\n]*|/\*.*?(?:\*/|\Z))
    |(?P<raw>(?:u8|u|U|L)?R"(?P<delimiter>[^(\s]*)\(.*?(?:\)(?P=delimiter)"|\Z))
    |(?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
    |(?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
    |(?P<id>[A-Za-z_]\w*)
    |(?P<num>\.?\d(?:[\w.]|'\w)*)
    |(?P<op>"""
    + "|".join(re.escape(p) for p in PUNCTUATORS)
    + r""")
    |(?P<other>.)""",
    re.VERBOSE | re.DOTALL,
)


@dataclass(slots=True)
class Token:
    text: str
    line: int
    kind: str  # "id", "num", "str", "op"


def tokenize(text):
    """Tokens of C++ text without comments, preprocessor lines and the contents of literals."""
    tokens = []
    line = 1
    kept = {"id": "id", "num": "num", "op": "op", "char": "str"}
    for m in LEXEME.finditer(text):
        kind = m.lastgroup
        if kind == "newline":
            line += 1
        elif kind in kept:
            tokens.append(Token(m.group(), line, kept[kind]))
        elif kind in ("string", "raw"):
            tokens.append(Token('""', line, "str"))
        if kind in ("directive", "comment", "raw"):
            line += m.group().count("\n")
    return tokens


OPEN = {"(": ")", "[": "]", "{": "}"}


def match(tokens, i):
    """Index of the bracket that closes tokens[i]."""
    opener = tokens[i].text
    closer = OPEN[opener]
    depth = 0
    for j in range(i, len(tokens)):
        t = tokens[j].text
        if t == opener:
            depth += 1
        elif t == closer:
            depth -= 1
            if depth == 0:
                return j
    return len(tokens) - 1


def match_back(tokens, j):
    """Index of the bracket that opens tokens[j] (a closing bracket)."""
    closer = tokens[j].text
    opener = {v: k for k, v in OPEN.items()}[closer]
    depth = 0
    for i in range(j, -1, -1):
        t = tokens[i].text
        if t == closer:
            depth += 1
        elif t == opener:
            depth -= 1
            if depth == 0:
                return i
    return 0


def split_top(tokens, separator):
    """Splits a token list at `separator` outside brackets."""
    parts, current, depth = [], [], 0
    for t in tokens:
        if t.text in OPEN:
            depth += 1
        elif t.text in OPEN.values():
            depth -= 1
        if depth == 0 and t.text == separator:
            parts.append(current)
            current = []
        else:
            current.append(t)
    parts.append(current)
    return parts


def find_top(tokens, texts, start=0):
    depth = 0
    for k in range(start, len(tokens)):
        t = tokens[k].text
        if depth == 0 and t in texts:
            return k
        if t in OPEN:
            depth += 1
        elif t in OPEN.values():
            depth -= 1
    return -1


def template_args(tokens, i):
    """(arguments as token lists, index after the closing `>`) for `<` at tokens[i]."""
    args, current, depth, k = [], [], 0, i
    while k < len(tokens):
        t = tokens[k].text
        if t in ("(", "[", "{"):
            close = match(tokens, k)
            current.extend(tokens[k : close + 1])
            k = close + 1
            continue
        if t == "<":
            depth += 1
            if depth == 1:
                k += 1
                continue
        elif t in (">", ">>"):
            depth -= len(t)
            if depth <= 0:
                args.append(current)
                return [a for a in args if a], k + 1
        elif t == "," and depth == 1:
            args.append(current)
            current = []
            k += 1
            continue
        elif t in (";", "{"):
            break
        current.append(tokens[k])
        k += 1
    return [a for a in args if a], k


# ----------------------------------------------------------------------------------------------------
# Classes and function definitions


@dataclass
class ClassInfo:
    name: str
    params: list = field(default_factory=list)  # template parameters: (name, default tokens)
    bases: list = field(default_factory=list)  # token lists of base specifiers
    members: set = field(default_factory=set)  # non-static data members and member functions
    statics: set = field(default_factory=set)


@dataclass
class FunctionDef:
    path: str
    qualified: list  # name parts, e.g. ["Cubit", "load"]
    owner: str  # class name the body belongs to, or ""
    params: list  # tokens between the parentheses
    body: list  # tokens of the body, braces included
    is_static: bool


ACCESS = {"public", "private", "protected", "signals", "slots", "Q_SIGNALS", "Q_SLOTS"}


def strip_template(decl):
    """(template parameter names, the declaration after its `template <...>` headers)."""
    params = []
    while len(decl) > 1 and decl[0].text == "template" and decl[1].text == "<":
        args, end = template_args(decl, 1)
        for arg in args:
            cut = find_top(arg, {"="})
            name = arg if cut < 0 else arg[:cut]
            if name and name[-1].kind == "id":
                params.append((name[-1].text, [] if cut < 0 else arg[cut + 1 :]))
        decl = decl[end:]
    return params, decl


def declaration_name(decl):
    """The name a member declaration declares and whether it is a function; None for no name."""
    decl = [t for t in strip_template(decl)[1] if t.text not in ("Q_INVOKABLE", "virtual", "inline", "explicit")]
    if not decl or decl[0].text in ("using", "friend", "typedef", "template", "enum", "class", "struct",
                                    "static_assert", "union"):
        if decl and decl[0].text == "using" and find_top(decl, {"="}) < 0:
            return decl[-1].text if decl[-1].kind == "id" else None, True
        return None, False
    cut = find_top(decl, {"="})
    head = decl if cut < 0 else decl[:cut]
    while head and head[-1].text in QUALIFIERS | {"default", "delete", "0"}:
        head = head[:-1]
    if head and head[-1].text == ")":
        opening = match_back(head, len(head) - 1)
        if opening > 0 and head[opening - 1].text == "noexcept":
            head = head[: opening - 1]
        while head and head[-1].text in QUALIFIERS:
            head = head[:-1]
    if head and head[-1].text == ")":
        opening = match_back(head, len(head) - 1)
        if opening > 0 and head[opening - 1].kind == "id" and head[opening - 1].text not in KEYWORDS:
            if opening > 1 and head[opening - 2].text in ("~", "operator"):
                return None, True
            return head[opening - 1].text, True
        return None, True
    head = [t for t in head if t.text not in ("[", "]") and t.kind != "num"]
    brace = find_top(head, {"{", ":"})
    if brace >= 0:
        head = head[:brace]
    if head and head[-1].kind == "id" and head[-1].text not in KEYWORDS:
        return head[-1].text, False
    return None, False


class SourceParser:
    """Walks a file's top level: namespaces, classes (members recorded) and function definitions."""

    def __init__(self, path, tokens, classes, free_functions, functions):
        self.path = path
        self.tokens = tokens
        self.classes = classes
        self.free_functions = free_functions
        self.functions = functions
        self.bodies = []  # (start, end) of every function body, to prove each coroutine word was seen

    def parse(self):
        self.scope(0, len(self.tokens), None)

    def scope(self, start, end, info):
        tokens = self.tokens
        decl_start = start
        k = start
        while k < end:
            t = tokens[k]
            if t.text == ";":
                self.declaration(tokens[decl_start:k], info)
                decl_start = k + 1
            elif t.text == ":" and info is not None and k > decl_start and tokens[k - 1].text in ACCESS:
                decl_start = k + 1
            elif t.text in ("(", "["):
                k = match(tokens, k)
            elif t.text == "{":
                close = match(tokens, k)
                self.block(decl_start, k, close, info)
                brace, k = k, close
                # `struct X {...} x;`, `int a{1};`: the declaration goes on to its `;`.
                if self.continues(decl_start, brace, close):
                    k += 1
                    continue
                decl_start = k + 1
            elif t.text == "}":
                decl_start = k + 1
            k += 1

    def continues(self, decl_start, brace, close):
        decl = self.tokens[decl_start:brace]
        after = self.tokens[close + 1] if close + 1 < len(self.tokens) else None
        if after is None or after.text == ";":
            return after is not None
        return any(t.text in ("class", "struct", "enum", "union", "=") for t in decl[:3]) and after.kind == "id"

    def declaration(self, decl, info):
        if not decl:
            return
        name, is_function = declaration_name(decl)
        if info is not None:
            if name and name != info.name:
                head = strip_template(decl)[1]
                end = find_top(head, {"(", "=", "{"})
                is_static = any(t.text == "static" for t in head[: end if end >= 0 else None])
                (info.statics if is_static else info.members).add(name)
        elif name and is_function:
            self.free_functions.add(name)

    def block(self, decl_start, brace, close, info):
        tokens = self.tokens
        params, decl = strip_template(tokens[decl_start:brace])
        texts = [t.text for t in decl]
        if "namespace" in texts or (texts[:2] == ["extern", '""']):
            self.scope(brace + 1, close, None)
            return
        key = next((i for i, x in enumerate(texts) if x in ("class", "struct", "union")), -1)
        if key >= 0 and "(" not in texts[:key] and "enum" not in texts and "=" not in texts:
            self.class_block(decl, params, key, brace, close)
            return
        if "enum" in texts or "=" in texts[: find_top(decl, {"("}) if "(" in texts else None]:
            return
        function = self.function_head(decl)
        if function is None:
            return
        qualified, params, is_static = function
        owner = qualified[-2] if len(qualified) > 1 else (info.name if info else "")
        if info is not None and qualified[-1] != info.name:
            (info.statics if is_static else info.members).add(qualified[-1])
        elif info is None and len(qualified) == 1:
            self.free_functions.add(qualified[0])
        self.bodies.append((brace, close))
        self.functions.append(FunctionDef(self.path, qualified, owner, params, tokens[brace : close + 1],
                                          is_static))

    def function_head(self, decl):
        """(qualified name, parameter tokens, static) of a function definition's head, or None."""
        arrow = find_top(decl, {"->"})
        head = decl if arrow < 0 else decl[:arrow]
        # A constructor's initializer list follows a single `:` after the parameters.
        for k in range(len(head)):
            if head[k].text == ":" and k > 0 and head[k - 1].text in QUALIFIERS | {")"}:
                head = head[:k]
                break
        while head and head[-1].text in QUALIFIERS:
            head = head[:-1]
        if head and head[-1].text == ")":
            opening = match_back(head, len(head) - 1)
            if opening > 0 and head[opening - 1].text == "noexcept":
                head = head[: opening - 1]
                while head and head[-1].text in QUALIFIERS:
                    head = head[:-1]
        if not head or head[-1].text != ")":
            return None
        opening = match_back(head, len(head) - 1)
        if opening == 0 or head[opening - 1].kind != "id" or head[opening - 1].text in KEYWORDS:
            return None
        k = opening - 1
        qualified = [head[k].text]
        while k >= 2 and head[k - 1].text == "::":
            k -= 2
            if head[k].text == ">":
                # Class<T>::name
                depth, m = 0, k
                while m > 0:
                    if head[m].text == ">":
                        depth += 1
                    elif head[m].text == "<":
                        depth -= 1
                        if depth == 0:
                            break
                    m -= 1
                k = m - 1
            if k < 0 or head[k].kind != "id":
                break
            qualified.insert(0, head[k].text)
        if k > 0 and head[k - 1].text == "~":
            return None
        is_static = any(t.text == "static" for t in head[:k])
        return qualified, head[opening + 1 : len(head) - 1], is_static

    def class_block(self, decl, params, key, brace, close):
        k = key + 1
        while k < len(decl) and (decl[k].text.isupper() or decl[k].text.startswith("Q_")
                                 or decl[k].text in ("alignas", "final")):
            k += 1
        if k >= len(decl) or decl[k].kind != "id":
            self.scope(brace + 1, close, ClassInfo(""))
            return
        info = ClassInfo(decl[k].text, params)
        colon = next((m for m in range(k + 1, len(decl)) if decl[m].text == ":"), -1)
        if colon >= 0:
            for base in split_top_angle(decl[colon + 1 :]):
                base = [t for t in base if t.text not in ("public", "private", "protected", "virtual")]
                if base:
                    info.bases.append(base)
        self.classes.setdefault(info.name, []).append(info)
        self.scope(brace + 1, close, info)


def split_top_angle(tokens):
    """Splits at commas outside (), [], {} and <>."""
    parts, current, depth = [], [], 0
    for t in tokens:
        if t.text in ("(", "[", "{", "<"):
            depth += 1
        elif t.text in (")", "]", "}", ">"):
            depth -= 1
        elif t.text == ">>":
            depth -= 2
        if depth == 0 and t.text == ",":
            parts.append(current)
            current = []
        else:
            current.append(t)
    parts.append(current)
    return parts


def base_reference(tokens):
    """(name, template arguments) of a base specifier such as `foundation::Cubit<State>`."""
    name_index = -1
    k = 0
    while k < len(tokens):
        if tokens[k].kind == "id":
            name_index = k
        if tokens[k].text == "<":
            args, _ = template_args(tokens, k)
            return tokens[name_index].text if name_index >= 0 else "", args
        k += 1
    return (tokens[name_index].text if name_index >= 0 else ""), []


class ClassIndex:
    def __init__(self, classes):
        self.classes = classes

    def lookup(self, name, args=None, depth=0):
        """(members, statics, bases outside the sources) of a class and all its bases."""
        members, statics, external = set(), set(), set()
        if depth > 12:
            return members, statics, external
        infos = self.classes.get(name)
        if not infos:
            external.add(name)
            return members, statics, external
        for info in infos:
            members |= info.members
            statics |= info.statics
            names = [name for name, _ in info.params]
            for base in info.bases:
                base_name, base_args = base_reference(base)
                if base_name in names:
                    position = names.index(base_name)
                    given = args[position] if args and position < len(args) else info.params[position][1]
                    if not given:
                        continue
                    base_name, base_args = base_reference(given)
                if not base_name:
                    continue
                more = self.lookup(base_name, base_args, depth + 1)
                members |= more[0]
                statics |= more[1]
                external |= more[2]
        return members, statics - members, external


# ----------------------------------------------------------------------------------------------------
# The flow of one coroutine body

ALIVE, UNKNOWN = True, False  # states; None: no path reaches the point


def join(*states):
    reached = [s for s in states if s is not None]
    if not reached:
        return None
    return all(reached)


@dataclass
class Finding:
    path: str
    line: int
    function: str
    what: str
    await_line: int

    def __str__(self):
        return (f"{self.path}:{self.line}: {self.function}: {self.what} after the suspension at line "
                f"{self.await_line} without the lifetime guard")


class Loop:
    def __init__(self):
        self.breaks = []
        self.continues = []


class Flow:
    """Follows a coroutine body; `state` is ALIVE while `this` is known to live."""

    def __init__(self, function, members, free_names, external, lambda_coroutine, report):
        self.function = function
        self.members = members
        self.free_names = free_names
        self.external = external
        self.lambda_coroutine = lambda_coroutine
        self.report = report
        self.guards = set()
        self.scopes = [set()]
        self.loops = []
        self.switch_entry = []
        self.last_await = 0
        self.closure_gone = False

    # -- names
    def is_local(self, name):
        return any(name in s for s in self.scopes)

    def declare(self, name):
        self.scopes[-1].add(name)

    def declare_parameters(self, params):
        for param in split_top_angle(params):
            cut = find_top(param, {"="})
            param = param if cut < 0 else param[:cut]
            names = [t for t in param if t.kind == "id" and t.text not in KEYWORDS]
            if len(names) >= 2 or (names and any(t.text in ("auto",) for t in param)):
                self.declare(names[-1].text)
                # A static member coroutine that was handed its object as a QPointer.
                if names[0].text == "QPointer" and len(names) >= 3 and names[-2].text == self.function.owner:
                    self.guards.add(names[-1].text)

    def declaration(self, tokens):
        """Declares the variable a statement declares; returns the index of its initializer, else -1."""
        k = 0
        while k < len(tokens) and tokens[k].text in ("const", "static", "constexpr", "volatile", "mutable"):
            k += 1
        start = k
        saw_type = False
        while k < len(tokens):
            t = tokens[k]
            if t.text == "auto" or (t.kind == "id" and t.text not in KEYWORDS) or t.text in KEYWORDS and t.text in (
                    "unsigned", "signed", "int", "long", "short", "char", "bool", "double", "float"):
                k += 1
                saw_type = True
                if k < len(tokens) and tokens[k].text == "<":
                    _, k = template_args(tokens, k)
                if k < len(tokens) and tokens[k].text == "::":
                    k += 1
                    continue
                break
            return -1
        if not saw_type or k == start:
            return -1
        while k < len(tokens) and tokens[k].text in ("*", "&", "&&", "const"):
            k += 1
        if k < len(tokens) and tokens[k].text == "[":
            close = match(tokens, k)
            for t in tokens[k + 1 : close]:
                if t.kind == "id":
                    self.declare(t.text)
            return close + 1 if close + 1 < len(tokens) else -1
        if k < len(tokens) and tokens[k].kind == "id" and tokens[k].text not in KEYWORDS:
            after = tokens[k + 1].text if k + 1 < len(tokens) else ";"
            if after in ("=", "(", "{", ";", ":", ",", "["):
                name = tokens[k].text
                type_texts = {t.text for t in tokens[start:k]}
                rest = tokens[k + 1 :]
                if "QPointer" in type_texts and any(t.text == "this" for t in rest):
                    self.guards.add(name)
                elif (("Guard" in type_texts and "LifetimeToken" in type_texts) or "auto" in type_texts) and any(
                        t.text == "guard" for t in rest):
                    self.guards.add(name)
                self.declare(name)
                return k + 1
        return -1

    # -- uses of `this`
    def uses(self, tokens, state):
        """Reports the uses of `this` in an expression without conditions; returns the state after it."""
        awaits = [k for k, t in enumerate(tokens) if t.text in AWAITS]
        k = 0
        while k < len(tokens):
            t = tokens[k]
            if t.text in AWAITS:
                end = self.operand_end(tokens, k + 1)
                state = self.uses(tokens[k + 1 : end], state)
                self.suspended(t.line)
                state = UNKNOWN
                k = end
                continue
            if t.text == "[" and self.is_lambda(tokens, k):
                k = self.lambda_expression(tokens, k, state)
                continue
            use = self.use_at(tokens, k)
            if use:
                # A call whose arguments hold an await runs after it.
                close = match(tokens, k + 1) if k + 1 < len(tokens) and tokens[k + 1].text == "(" else k
                later = any(k < a < close for a in awaits)
                if later:
                    self.suspended(tokens[next(a for a in awaits if k < a < close)].line)
                self.check_use(t.line, use, state if not later else UNKNOWN)
            k += 1
        return state

    def suspended(self, line):
        self.last_await = line
        self.closure_gone = self.lambda_coroutine

    def check_use(self, line, use, state):
        what, through_guard = use
        if not state or (self.closure_gone and not through_guard):
            self.report(line, what, self.last_await)

    def operand_end(self, tokens, k):
        """End of a `co_await` operand: up to the next binary operator or separator outside brackets."""
        while k < len(tokens):
            t = tokens[k].text
            if t in OPEN:
                k = match(tokens, k) + 1
                continue
            if t in ("&&", "||", "?", ":", ",", ";", "=", "==", "!=", "<", ">", "<=", ">=", "+", "-", "*", "/",
                     "|", "&", ")", "]", "}") and k > 0:
                return k
            k += 1
        return k

    def use_at(self, tokens, k):
        """(what, whether through a guard) when the token at k uses the object, else None."""
        t = tokens[k]
        before = tokens[k - 1].text if k > 0 else ""
        after = tokens[k + 1].text if k + 1 < len(tokens) else ""
        if t.text == "this":
            return "this", False
        if t.kind != "id" or t.text in KEYWORDS:
            return None
        if t.text in self.guards:
            dereferenced = before == "*" and (k < 2 or tokens[k - 2].kind != "id" and tokens[k - 2].text not in (
                ")", "]"))
            if after == "->" or dereferenced:
                return f"{t.text}->", True
            return None
        if before in (".", "->") or after == "::" or self.is_local(t.text):
            return None
        if before == "::":
            qualifier = tokens[k - 2].text if k >= 2 else ""
            return (t.text, False) if qualifier == self.function.owner and t.text in self.members else None
        if t.text in self.members:
            return t.text, False
        if (after == "(" and self.external and t.text[:1].islower() and t.text not in self.free_names
                and t.text not in GLOBAL_CALLS and not re.match(r"q[A-Z]", t.text) and before != "new"):
            return t.text, False
        return None

    def is_lambda(self, tokens, k):
        if k > 0 and (tokens[k - 1].kind == "id" or tokens[k - 1].text in (")", "]", "}")):
            return False
        close = match(tokens, k)
        return close + 1 < len(tokens) and tokens[close + 1].text in ("(", "{", "mutable", "->")

    def lambda_expression(self, tokens, k, state):
        """Checks a lambda met in the body; returns the index after it."""
        close = match(tokens, k)
        captures = tokens[k + 1 : close]
        m = close + 1
        params = []
        if m < len(tokens) and tokens[m].text == "(":
            end = match(tokens, m)
            params = tokens[m + 1 : end]
            m = end + 1
        while m < len(tokens) and tokens[m].text != "{":
            m += 1
        if m >= len(tokens):
            return m
        end = match(tokens, m)
        body = tokens[m : end + 1]
        takes_this = bool({t.text for t in captures} & {"this", "&", "="})
        inner = Flow(self.function, self.members if takes_this else set(), self.free_names,
                     self.external if takes_this else set(), True, self.report)
        inner.scopes = [set().union(*self.scopes)]
        inner.guards = {t.text for t in captures if t.text in self.guards}
        inner.declare_parameters(params)
        if takes_this and not state and any(inner.use_at(body, i) for i in range(len(body))):
            self.report(tokens[k].line, "a lambda that captures this", self.last_await)
        if any(t.text in COROUTINE_WORDS for t in outer_level(body)):
            inner.block(body, ALIVE)
        return end + 1

    # -- conditions
    def condition(self, tokens, state):
        """(state when true, state when false) of a condition, with the guard checks in it."""
        if not tokens:
            return state, state
        if find_top(tokens, {"?"}) >= 0:
            out = self.expression(tokens, state)
            return out, out
        parts = split_top(tokens, "||")
        if len(parts) > 1:
            trues = []
            for part in parts:
                when_true, state = self.condition(part, state)
                trues.append(when_true)
            return join(*trues), state
        parts = split_top(tokens, "&&")
        if len(parts) > 1:
            falses = []
            for part in parts:
                state, when_false = self.condition(part, state)
                falses.append(when_false)
            return state, join(*falses)
        if tokens[0].text == "!":
            when_true, when_false = self.condition(tokens[1:], state)
            return when_false, when_true
        if tokens[0].text == "(" and match(tokens, 0) == len(tokens) - 1:
            return self.condition(tokens[1:-1], state)
        check = self.guard_check(tokens)
        if check is not None:
            return (ALIVE, state) if check else (state, ALIVE)
        start = self.declaration(tokens)
        if start >= 0 and start < len(tokens) and tokens[start].text == "=":
            out = self.expression(tokens[start + 1 :], state)
            return out, out
        out = self.uses(tokens, state)
        return out, out

    def guard_check(self, tokens):
        """True for a check that holds when the object lives, False for one that holds when it is gone."""
        texts = [t.text for t in tokens]
        if not texts or texts[0] not in self.guards:
            return None
        rest = texts[1:]
        if rest in ([], [".", "alive", "(", ")"], ["!=", "nullptr"], [".", "data", "(", ")"]):
            return True
        if rest in ([".", "isNull", "(", ")"], ["==", "nullptr"]):
            return False
        return None

    def expression(self, tokens, state):
        """The state after an expression, with `a ? b : c`, `&&` and `||` followed."""
        question = find_top(tokens, {"?"})
        if question >= 0:
            colon = find_top(tokens, {":"}, question + 1)
            if colon < 0:
                return self.uses(tokens, state)
            when_true, when_false = self.condition(tokens[:question], state)
            return join(self.expression(tokens[question + 1 : colon], when_true),
                        self.expression(tokens[colon + 1 :], when_false))
        if find_top(tokens, {"&&", "||"}) >= 0:
            when_true, when_false = self.condition(tokens, state)
            return join(when_true, when_false)
        return self.uses(tokens, state)

    def statement_tokens(self, tokens, state):
        """A simple statement: a declaration or an expression."""
        start = self.declaration(tokens)
        if start >= 0:
            head_state = state
            if start < len(tokens) and tokens[start].text in ("=", "(", "{"):
                body = tokens[start + 1 :] if tokens[start].text == "=" else tokens[start:]
                return self.expression(body, head_state)
            return self.uses(tokens[start:], head_state)
        assign = find_top(tokens, {"=", "+=", "-=", "*=", "/=", "|=", "&=", "%=", "^=", "<<=", ">>="})
        if assign >= 0:
            # The right side runs first.
            state_after = self.expression(tokens[assign + 1 :], state)
            return self.uses(tokens[:assign], state_after)
        return self.expression(tokens, state)

    # -- statements
    def block(self, tokens, state):
        """Walks `{ ... }`; returns the state after it."""
        self.scopes.append(set())
        k = 1
        end = len(tokens) - 1
        while k < end:
            k, state = self.statement(tokens, k, state)
        self.scopes.pop()
        return state

    def statement(self, tokens, k, state):
        """Walks the statement at k; returns (index after it, state after it)."""
        t = tokens[k].text
        if t == "{":
            close = match(tokens, k)
            return close + 1, self.block(tokens[k : close + 1], state)
        if t == ";":
            return k + 1, state
        if t in ("case", "default") and self.switch_entry:
            colon = find_top(tokens, {":"}, k)
            return colon + 1, join(state, self.switch_entry[-1])
        if t == "if":
            return self.if_statement(tokens, k, state)
        if t == "while":
            close = match(tokens, k + 1)
            return self.loop(tokens, close + 1, state, tokens[k + 2 : close])
        if t == "do":
            body_end = self.statement_end(tokens, k + 1)
            cond_open = body_end + 1
            cond_close = match(tokens, cond_open)
            return cond_close + 2, self.loop(tokens, k + 1, state, tokens[cond_open + 1 : cond_close], do_loop=True)[1]
        if t == "for":
            return self.for_statement(tokens, k, state)
        if t == "switch":
            close = match(tokens, k + 1)
            state = self.expression(tokens[k + 2 : close], state)
            body_close = match(tokens, close + 1)
            loop = Loop()
            self.loops.append(loop)
            self.switch_entry.append(state)
            after = self.block(tokens[close + 1 : body_close + 1], None)
            self.switch_entry.pop()
            self.loops.pop()
            return body_close + 1, join(after, state, *loop.breaks)
        if t == "try":
            close = match(tokens, k + 1)
            body = tokens[k + 1 : close + 1]
            after = self.block(body, state)
            # Anything in the block may throw, also right after a suspension.
            entry = state if not any(x.text in AWAITS for x in outer_level(body)) else join(state, UNKNOWN)
            m = close + 1
            outs = [after]
            while m < len(tokens) and tokens[m].text == "catch":
                param_close = match(tokens, m + 1)
                body_close = match(tokens, param_close + 1)
                self.scopes.append(set())
                self.declare_parameters(tokens[m + 2 : param_close])
                outs.append(self.block(tokens[param_close + 1 : body_close + 1], entry))
                self.scopes.pop()
                m = body_close + 1
            return m, join(*outs)
        end = self.statement_end(tokens, k)
        body = tokens[k:end]
        if t in ("return", "co_return", "throw"):
            self.expression(body[1:], state)
            return end + 1, None
        if t in ("break", "continue"):
            if self.loops:
                (self.loops[-1].breaks if t == "break" else self.loops[-1].continues).append(state)
            return end + 1, None
        return end + 1, self.statement_tokens(body, state)

    def statement_end(self, tokens, k):
        """Index of the `;` that ends the simple statement at k (or the `}` that ends a block)."""
        if tokens[k].text == "{":
            return match(tokens, k)
        if tokens[k].text in ("if", "while", "for", "switch", "do", "try"):
            probe = Flow(self.function, set(), set(), set(), False, lambda *a: None)
            probe.switch_entry = [None]
            end, _ = probe.statement(tokens, k, ALIVE)
            return end - 1
        m = k
        while m < len(tokens) and tokens[m].text != ";":
            if tokens[m].text in OPEN:
                m = match(tokens, m)
            m += 1
        return m

    def if_statement(self, tokens, k, state):
        m = k + 1
        if tokens[m].text == "constexpr":
            m += 1
        close = match(tokens, m)
        inside = tokens[m + 1 : close]
        self.scopes.append(set())
        parts = split_top(inside, ";")
        if len(parts) > 1:
            state = self.statement_tokens(parts[0], state)
        when_true, when_false = self.condition(parts[-1], state)
        then_end, then_state = self.statement(tokens, close + 1, when_true)
        if then_end < len(tokens) and tokens[then_end].text == "else":
            else_end, else_state = self.statement(tokens, then_end + 1, when_false)
            self.scopes.pop()
            return else_end, join(then_state, else_state)
        self.scopes.pop()
        return then_end, join(then_state, when_false)

    def loop(self, tokens, body_start, state, condition, increment=None, do_loop=False, ranged=False):
        """(index after the loop, state after it), the head's state followed until it settles."""
        head = state
        while True:
            loop = Loop()
            self.loops.append(loop)
            if do_loop:
                end, after_body = self.statement(tokens, body_start, head)
                when_true, when_false = self.condition(condition, join(after_body, *loop.continues))
                next_head = join(state, when_true)
            else:
                when_true, when_false = self.condition(condition, head) if condition else (head, None)
                end, after_body = self.statement(tokens, body_start, when_true)
                after_body = join(after_body, *loop.continues)
                if increment and after_body is not None:
                    after_body = self.expression(increment, after_body)
                next_head = join(state, after_body)
                if ranged:
                    when_false = next_head
            self.loops.pop()
            if next_head == head:
                return end, join(when_false, *loop.breaks)
            head = next_head

    def for_statement(self, tokens, k, state):
        close = match(tokens, k + 1)
        inside = tokens[k + 2 : close]
        self.scopes.append(set())
        parts = split_top(inside, ";")
        if len(parts) == 3:
            if parts[0]:
                state = self.statement_tokens(parts[0], state)
            result = self.loop(tokens, close + 1, state, parts[1], parts[2])
        else:
            colon = find_top(inside, {":"})
            state = self.expression(inside[colon + 1 :], state)
            self.declaration(inside[:colon])
            result = self.loop(tokens, close + 1, state, None, ranged=True)
        self.scopes.pop()
        return result


def outer_level(body):
    """Tokens of a body outside its nested lambdas' bodies."""
    out = []
    k = 0
    while k < len(body):
        t = body[k]
        if t.text == "[" and k > 0 and body[k - 1].kind != "id" and body[k - 1].text not in (")", "]"):
            close = match(body, k)
            m = close + 1
            if m < len(body) and body[m].text in ("(", "{", "mutable", "->"):
                if body[m].text == "(":
                    m = match(body, m) + 1
                while m < len(body) and body[m].text != "{":
                    m += 1
                if m < len(body):
                    k = match(body, m) + 1
                    continue
        out.append(t)
        k += 1
    return out


# ----------------------------------------------------------------------------------------------------


def check(sources, checked):
    """Findings and parse problems over `sources` (path -> text); only paths for which `checked` holds."""
    classes, free_functions, functions, problems = {}, set(), [], []
    parsers = []
    for path, text in sorted(sources.items()):
        if path.endswith(".cpp") and not checked(path):
            continue  # Classes are declared in headers; another folder's own functions do not matter.
        tokens = tokenize(text)
        parser = SourceParser(path, tokens, classes, free_functions, functions)
        parser.parse()
        parsers.append(parser)
        if checked(path):
            for k, t in enumerate(tokens):
                if t.text in COROUTINE_WORDS and not any(s < k < e for s, e in parser.bodies):
                    problems.append(f"{path}:{t.line}: {t.text} outside a function body this check understood")
    index = ClassIndex(classes)
    findings = []
    for function in functions:
        if not checked(function.path) or not any(t.text in COROUTINE_WORDS for t in outer_level(function.body)):
            # Not a coroutine; coroutine lambdas inside it are checked where they stand.
            if checked(function.path) and any(t.text in COROUTINE_WORDS for t in function.body):
                findings += check_function(function, index, free_functions, coroutine=False)
            continue
        findings += check_function(function, index, free_functions, coroutine=True)
    unique = {}
    for f in findings:
        unique.setdefault((f.path, f.line, f.function, f.what), f)
    findings = list(unique.values())
    return sorted(findings, key=lambda f: (f.path, f.line)), problems


def check_function(function, index, free_functions, coroutine):
    name = "::".join(function.qualified)
    members, statics, external = set(), set(), set()
    if function.owner in index.classes:
        members, statics, external = index.lookup(function.owner)
        if function.is_static or function.qualified[-1] in statics:
            members, external = set(), set()
    findings = []

    def report(line, what, await_line):
        findings.append(Finding(function.path, line, name, f"uses {what}", await_line))

    flow = Flow(function, members, free_functions | statics, external, False, report)
    flow.declare_parameters(function.params)
    if coroutine:
        flow.block(function.body, ALIVE)
    else:
        # Only its lambdas can suspend; walk it so they are met, with nothing reported outside them.
        quiet = Flow(function, members, free_functions | statics, external, False, report)
        quiet.declare_parameters(function.params)
        quiet.uses(function.body, ALIVE)
    return findings


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = argv[1]
    folders = argv[2:] or ["src/application", "src/presentation"]
    sources = {}
    for directory, _, names in os.walk(os.path.join(root, "src")):
        for file_name in names:
            if file_name.endswith((".h", ".cpp")):
                path = os.path.join(directory, file_name)
                with open(path, encoding="utf-8") as handle:
                    sources[os.path.relpath(path, root)] = handle.read()
    prefixes = tuple(os.path.normpath(f) + os.sep for f in folders)
    findings, problems = check(sources, lambda path: path.startswith(prefixes))
    for problem in problems:
        print(problem)
    if findings:
        print("These coroutines use `this` after a suspension without checking the lifetime guard "
              "(take QPointer self(this) or a LifetimeToken guard before the first co_await, check it "
              "after each one):")
        for finding in findings:
            print(finding)
    return 1 if findings or problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
