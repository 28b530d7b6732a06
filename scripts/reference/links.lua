-- Links between the reference's Markdown pages lead to their HTML pages:
-- "x.md" and "x.md#part" become "x.html" and "x.html#part".  Addresses with
-- a scheme (https:, mailto:) are left as they are; the checker refuses them.
function Link(el)
  if el.target:match("^%a[%w+.-]*:") then
    return el
  end
  local path, part = el.target:match("^([^#]*)(.*)$")
  if path:match("%.md$") then
    el.target = path:sub(1, -4) .. ".html" .. part
  end
  return el
end
