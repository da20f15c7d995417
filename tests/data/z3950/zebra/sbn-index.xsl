<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:m="http://www.loc.gov/MARC21/slim" xmlns:z="http://indexdata.com/zebra-2.0">
  <xsl:output method="xml" encoding="UTF-8"/>
  <xsl:template match="text()"/>
  <xsl:template match="/m:record">
    <z:record z:id="{translate(m:controlfield[@tag='001'], '\', '')}">
      <xsl:for-each select="m:controlfield[@tag='001'][1]">
        <xsl:variable name="id" select="translate(., '\', '')"/>
        <z:index name="Doc-id:w"><xsl:if test="not(starts-with($id, 'ITICCU'))">ITICCU</xsl:if><xsl:value-of select="$id"/></z:index>
      </xsl:for-each>
      <xsl:for-each select="m:datafield[@tag='010']/m:subfield[@code='a']">
        <z:index name="ISBN:w"><xsl:value-of select="translate(., '- ', '')"/></z:index>
      </xsl:for-each>
    </z:record>
  </xsl:template>
</xsl:stylesheet>
