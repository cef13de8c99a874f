"""The fit check's parts; tools/check_fit.py runs it: the scenarios it plays (scenarios,
kitchens), the boxes the harness writes and the pictures they show (boxes, drawn), the rules
(rules, rules_places, rules_words, rules_inside, rules_heads, rules_panels, rules_bars, dialogs), the faults that show
the rules find what they must (plants, moves), and the findings known to stay (known)."""
